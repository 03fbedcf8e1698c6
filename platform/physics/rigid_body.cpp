/*
 * Checks values given to a rigid body, then keeps them in its core or passes them to the core's
 * Bullet body. The core exists from construction, so settings can be made before the body runs;
 * enabling the body hands it to the physics world, which reads its flags and pose on entry. Pose
 * changes go to the transform first and from there to Bullet, while a flag change makes the world
 * take the body out and add it again.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/detail/body_core.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/bullet_scene.h"
#include "platform/physics/physics_world.h"

namespace engine {

using detail::fromBullet;
using detail::toBullet;

RigidBody::RigidBody() : core_(std::make_unique<detail::BodyCore>(*this)) {}

// Defaulted here because the header only forward-declares BodyCore, and unique_ptr needs the
// complete type to delete it.
RigidBody::~RigidBody() = default;

void RigidBody::onEnable() {
  world_ = &engine().use<PhysicsWorld>();
  world_->bodyEnabled(*this);
}

// Clearing the pointer afterwards makes later setters skip the world; they still change the core.
void RigidBody::onDisable() {
  if (world_) world_->bodyDisabled(*this);
  world_ = nullptr;
}

bool RigidBody::checkFinite(Vec3 v, const char* what) const {
  if (detail::finite(v)) return true;
  log::error(description() + ": refused a " + what + " that is not a number");
  return false;
}

// Zero passes; negative values, infinities and NaN are refused, and the old setting stays.
bool RigidBody::checkNotNegative(float value, const char* what) const {
  if (std::isfinite(value) && value >= 0) return true;
  log::error(description() + ": " + what + " must be 0 or more, got " + std::to_string(value));
  return false;
}

// Settings -----------------------------------------------------------------------------------

float RigidBody::mass() const { return core_->mass; }

void RigidBody::setMass(float kilograms) {
  if (!std::isfinite(kilograms) || !(kilograms > 0)) {
    log::error(description() + ": mass must be above 0, got " + std::to_string(kilograms));
    return;
  }
  core_->mass = kilograms;
  core_->refreshMass();
}

float RigidBody::drag() const { return core_->drag; }

void RigidBody::setDrag(float drag) {
  if (checkNotNegative(drag, "drag")) core_->drag = drag;
}

float RigidBody::angularDrag() const { return core_->angularDrag; }

void RigidBody::setAngularDrag(float drag) {
  if (checkNotNegative(drag, "angular drag")) core_->angularDrag = drag;
}

bool RigidBody::isKinematic() const { return core_->kinematic; }

// The dirty flag must be set before the call, as bodyChanged returns early without it. Outside the
// world the flag waits, and bodyEnabled refreshes the flags.
void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == core_->kinematic) return;
  core_->kinematic = kinematic;
  core_->flagsDirty = true;
  if (world_) world_->bodyChanged(*this);
}

bool RigidBody::useGravity() const { return core_->useGravity; }

void RigidBody::setUseGravity(bool use) {
  if (use == core_->useGravity) return;
  core_->useGravity = use;
  core_->flagsDirty = true;
  if (world_) world_->bodyChanged(*this);
}

float RigidBody::maxAngularVelocity() const { return core_->maxAngularVelocity; }

// Only stored here: the world applies the cap to dynamic bodies after each step. With a cap of 7,
// a spin of 14 is scaled by 0.5.
void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
  if (checkNotNegative(radiansPerSecond, "angular speed cap"))
    core_->maxAngularVelocity = radiansPerSecond;
}

// State ----------------------------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return fromBullet(core_->body().getLinearVelocity()); }

void RigidBody::setVelocity(Vec3 velocity) {
  if (checkFinite(velocity, "velocity")) core_->body().setLinearVelocity(toBullet(velocity));
}

Vec3 RigidBody::angularVelocity() const { return fromBullet(core_->body().getAngularVelocity()); }

void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
  if (checkFinite(radiansPerSecond, "angular velocity"))
    core_->body().setAngularVelocity(toBullet(radiansPerSecond));
}

// In the world the pose comes from Bullet's body; outside it, that body may be out of date, so the
// transform answers.
Vec3 RigidBody::position() const {
  return core_->inWorld ? core_->objectPose().position : transform().position();
}

void RigidBody::setPosition(Vec3 world) {
  if (!checkFinite(world, "position")) return;
  // The transform must be written first, since moved() reads the pose back from the object.
  transform().setPosition(world);
  moved();
}

Quat RigidBody::rotation() const {
  return core_->inWorld ? core_->objectPose().rotation : transform().rotation();
}

void RigidBody::setRotation(Quat world) {
  // One sum tests the four components: a NaN or infinity in any of them leaves the sum non-finite.
  if (!std::isfinite(world.x + world.y + world.z + world.w)) {
    log::error(description() + ": refused a rotation that is not a number");
    return;
  }
  transform().setRotation(world);
  moved();
}

// Brings Bullet's body to the object's new pose at once instead of at the next step. Outside the
// world there is nothing to do, because bodyEnabled places the body from its object.
void RigidBody::moved() {
  if (!core_->inWorld || !world_) return;
  core_->placeAt(detail::worldPose(object()), core_->kinematic);
  // Without fresh bounds, ray casts before the next step would look for the body at its old place.
  world_->scene().refreshBounds(core_->body());
}

Vec3 RigidBody::centerOfMass() const { return core_->centerOfMass; }

void RigidBody::setCenterOfMass(Vec3 local) {
  if (!checkFinite(local, "centre of mass")) return;
  core_->setCenterOfMass(local);
  core_->refreshMass();
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (core_->inWorld) return fromBullet(core_->body().getCenterOfMassPosition());
  return transform().position() + transform().rotation() * core_->centerOfMass;
}

// Forces ---------------------------------------------------------------------------------------

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (!checkFinite(force, "force") || core_->kinematic) return;
  btRigidBody& b = core_->body();
  const btVector3 f = toBullet(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Bullet divides force by mass, so multiplying first cancels it: 10 units/s² on 1200 kg
    // becomes 12000 N.
    case ForceMode::Acceleration: b.applyCentralForce(f * core_->mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f); break;
  }
}

// Only the direction is turned into world space; addForce does the checks.
void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!checkFinite(force, "force") || !checkFinite(worldPoint, "force position") ||
      core_->kinematic)
    return;
  btRigidBody& b = core_->body();
  const btVector3 f = toBullet(force);
  // Bullet wants the point relative to the centre of mass, in world axes. A force (0, 0, 10) with
  // arm (2, 0, 0) also gives a torque of (0, -20, 0).
  const btVector3 arm = toBullet(worldPoint) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * core_->mass, arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    // Scaling by mass makes the linear change equal the given value; the turn it adds still
    // depends on the inertia.
    case ForceMode::VelocityChange: b.applyImpulse(f * core_->mass, arm); break;
  }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  if (!checkFinite(torque, "torque") || core_->kinematic) return;
  btRigidBody& b = core_->body();
  const btVector3 t = toBullet(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    // Inverting the inverse tensor gives the world-space inertia, which turns angular acceleration
    // into torque: 3 rad/s² about an axis with inertia 4 needs 12.
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
  }
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
  addTorque(rotation() * localTorque, mode);
}

// Adds the spin's share, angular velocity × arm, to the linear velocity. Moving at (5, 0, 0) and
// spinning at (0, 2, 0), a point offset by (0, 0, 1) moves at (7, 0, 0).
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
  const btRigidBody& b = core_->body();
  return fromBullet(b.getVelocityInLocalPoint(toBullet(worldPoint) - b.getCenterOfMassPosition()));
}

// The denominator is the inverse mass plus a turning term that grows with the arm. For 1000 kg, a
// push through the centre gives 1 / 0.001 = 1000; a turning term of 0.001 halves that to 500. The
// direction must have unit length, as the inverse mass term does not scale with it.
float RigidBody::effectiveMass(Vec3 worldPoint, Vec3 direction) const {
  if (core_->kinematic) return 0;
  const float denominator =
      core_->body().computeImpulseDenominator(toBullet(worldPoint), toBullet(direction));
  // A zero denominator means the push cannot move the body, and returning 0 avoids dividing by it.
  return denominator > 0 ? 1.0f / denominator : 0.0f;
}

}  // namespace engine
