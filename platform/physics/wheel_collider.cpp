/*
 * Simulates a wheel as a ray down to the ground, a sprung push on the body and friction at the
 * contact. In each step senseGround has to run before applyForces: it clears and refills the
 * contact, the suspension length and both bodies, which applyForces then reads. The suspension
 * force comes first because applyGrip takes it as the load that limits friction. Contact state is
 * rebuilt every step, while wheel speed and spin angle carry over, also through spinInAir when
 * there is no ground to push on.
 */
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/body_core.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigid_body.h"

namespace engine {
namespace {

constexpr float kBumpStiffness = 2.0f;  // times the spring, past full compression

float signOf(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

void WheelCollider::onEnable() {
  world_ = &engine().use<PhysicsWorld>();
  world_->wheelEnabled(*this);
}

// Drops the contact as well, so a disabled wheel reads as ungrounded instead of reporting its last
// hit.
void WheelCollider::onDisable() {
  if (world_) world_->wheelDisabled(*this);
  world_ = nullptr;
  grounded_ = false;
  hit_ = WheelHit{};
  ground_.reset();
}

bool WheelCollider::settingsValid() {
  // A NaN or infinity in any term makes its sum non-finite, so one test covers several fields.
  const bool ok =
      radius > 0 && suspensionDistance >= 0 && mass > 0 && brakeTorque >= 0 &&
      std::isfinite(radius + suspensionDistance + mass + motorTorque + brakeTorque + steerAngle +
                    forceAppPointDistance + forwardFriction + sidewaysFriction) &&
      std::isfinite(center.x + center.y + center.z);
  if (!ok && !warned_)
    log::error(description() +
               ": radius and mass must be above 0, suspension "
               "distance and brake torque not below 0, and every value a number; the wheel stays "
               "off the ground");
  // Logs once per bad spell: the flag clears as soon as the settings are valid, so a later mistake
  // is reported again.
  warned_ = !ok;
  return ok;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  hit = WheelHit{};
  if (!grounded_ || !ground_) return false;
  hit = hit_;
  hit.collider = ground_.get();
  return true;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * kPi); }

float WheelCollider::compression() const {
  // Without travel the division below would be by zero, so such a wheel counts as fully compressed
  // on the ground. Otherwise a travel of 0.3 with a length of 0.12 gives 0.6.
  if (!grounded_ || suspensionDistance <= 0) return grounded_ ? 1.0f : 0.0f;
  return clamp01((suspensionDistance - length_) / suspensionDistance);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // A bottomed-out wheel has a negative length; the clamp keeps it from being drawn above its
  // mount.
  const float hang = grounded_ ? clamp(length_, 0.0f, suspensionDistance) : suspensionDistance;
  position = t.transformPoint(center) - t.up() * hang;
  rotation = t.rotation() * Quat::euler(0, steerAngle, 0) * Quat::euler(spinDegrees_, 0, 0);
}

void WheelCollider::senseGround(PhysicsWorld& world) {
  // Everything is reset first, so each early return below leaves a wheel in the air at full
  // extension.
  grounded_ = false;
  hit_ = WheelHit{};
  ground_.reset();
  groundBody_.reset();
  length_ = suspensionDistance;
  RigidBody* body = detail::nearestBody(object());
  body_ = body;
  if (!body || !settingsValid()) return;

  const Transform& t = transform();
  const Vec3 mount = t.transformPoint(center);
  RaycastHit ray;
  RayQuery query;
  // The mount usually lies within the vehicle, so the ray must not hit the wheel's own body.
  query.ignoreBody = body;
  if (!world.rayCast(mount, -t.up(), suspensionDistance + radius, ray, query)) return;
  grounded_ = true;
  ground_ = ray.collider;
  groundBody_ = ray.rigidBody;
  // With radius 0.5 and travel 0.3 the ray reaches 0.8; a hit at 0.6 leaves a length of 0.1, one
  // at 0.4 gives -0.1.
  length_ = ray.distance - radius;  // below 0 when the suspension has bottomed out
  hit_.point = ray.point;
  hit_.normal = ray.normal;
}

void WheelCollider::applyForces(float seconds, int groundedWheelsOfBody) {
  RigidBody* body = body_.get();
  if (!grounded_ || !body || body->isKinematic()) {
    spinInAir(seconds);
    return;
  }
  RigidBody* ground = groundBody_.get();
  const Vec3 up = transform().up();
  // Velocity relative to the ground body, so a wheel riding on a moving platform feels no slip
  // from the platform's own motion.
  const Vec3 contactVelocity =
      body->pointVelocity(hit_.point) - (ground ? ground->pointVelocity(hit_.point) : Vec3{});

  // Suspension: spring about the rest point and damper on the compression speed. Past the
  // end of its travel a stop halts the compression within the step (the wheel's share of
  // the body) and eases the body back out. It only ever pushes.
  const SuspensionSpring& s = suspensionSpring;
  const int sharing = std::max(1, groundedWheelsOfBody);
  const float compressed = suspensionDistance - length_;
  const float compressing = -dot(contactVelocity, up);
  // With the default spring, travel 0.3 and length 0.1, compression is 0.2 against a rest point of
  // 0.15: 35000 * 0.05 = 1750 N. Compressing at 0.1 units/s adds 450 N of damping.
  float push =
      s.spring * (compressed - s.targetPosition * suspensionDistance) + s.damper * compressing;
  if (compressed > suspensionDistance) {
    push += kBumpStiffness * s.spring * (compressed - suspensionDistance);
    // Mass times speed over the step time is the force that halts the motion in one step. It is
    // left out while the body rebounds, which needs no stopping.
    if (compressing > 0)
      push +=
          compressing * body->effectiveMass(hit_.point, up) / static_cast<float>(sharing) / seconds;
  }
  // A fast rebound can make the damper outweigh the spring; without the floor the wheel would pull
  // the body towards the ground.
  hit_.force = std::max(0.0f, push);
  body->addForceAtPosition(up * hit_.force, hit_.point);
  if (ground && !ground->isKinematic()) ground->addForceAtPosition(up * -hit_.force, hit_.point);

  applyGrip(*body, ground, seconds, sharing, contactVelocity);
}

void WheelCollider::applyGrip(RigidBody& body, RigidBody* ground, float seconds, int sharing,
                              Vec3 contactVelocity) {
  const Vec3 n = hit_.normal;
  Vec3 forward = transform().rotation() * (Quat::euler(0, steerAngle, 0) * Vec3::forward());
  // Removes the part pointing into the ground, so drive and brake forces follow the slope.
  forward = (forward - n * dot(forward, n)).normalized();
  if (forward.lengthSquared() == 0) return;  // standing on a wall
  const Vec3 side = cross(n, forward);
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;

  const float along = dot(contactVelocity, forward);
  const float across = dot(contactVelocity, side);
  hit_.sidewaysSlip = across;
  angularVelocity_ = along / radius;  // rolling on the ground
  spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * seconds * kRadToDeg, 360.0f);

  // The force that would stop the contact's sliding within this step, shared by the wheels
  // of the body that are on the ground, and capped by grip.
  const float share = 1.0f / static_cast<float>(sharing);
  const float stopAcross = -across * body.effectiveMass(hit_.point, side) * share / seconds;
  const float stopAlong = -along * body.effectiveMass(hit_.point, forward) * share / seconds;
  const float gripAlong = forwardFriction * hit_.force;
  const float gripAcross = sidewaysFriction * hit_.force;

  const float drive = motorTorque / radius;
  float alongForce = drive;
  if (brakeTorque > 0) {
    const float brake = brakeTorque / radius;
    // The brake moves the drive force towards the one that stops the wheel, by at most its own
    // strength, so it cannot push the vehicle backwards. With drive 1000 and a stopping force of
    // -500, a brake of 600 leaves 400, while one of 2000 gives exactly -500.
    alongForce = drive + clamp(stopAlong - drive, -brake, brake);
  }
  alongForce = clamp(alongForce, -gripAlong, gripAlong);
  float acrossForce = clamp(stopAcross, -gripAcross, gripAcross);
  // Both directions draw on one grip.
  const float total = std::sqrt(alongForce * alongForce + acrossForce * acrossForce);
  const float grip = std::max(gripAlong, gripAcross);
  // Scaling both parts alike keeps the force's direction: 800 along and 800 across total about
  // 1131, so a grip of 1000 cuts each to about 707.
  if (total > grip && total > 0) {
    alongForce *= grip / total;
    acrossForce *= grip / total;
  }
  const Vec3 force = forward * alongForce + side * acrossForce;
  const Vec3 at = hit_.point + transform().up() * forceAppPointDistance;
  body.addForceAtPosition(force, at);
  if (ground && !ground->isKinematic()) ground->addForceAtPosition(-force, hit_.point);
}

void WheelCollider::spinInAir(float seconds) {
  // Reached with refused settings too, where a zero radius or mass would make the inertia a zero
  // divisor.
  if (!settingsValid()) return;
  const float inertia = 0.5f * mass * radius * radius;
  angularVelocity_ += motorTorque / inertia * seconds;
  const float brakeStep = brakeTorque / inertia * seconds;
  // Braking ends at zero instead of reversing the spin. With mass 20 and radius 0.5 the inertia is
  // 2.5, so a brake torque of 50 over 0.02 s removes up to 0.4 rad/s.
  angularVelocity_ = std::fabs(angularVelocity_) <= brakeStep
                         ? 0.0f
                         : angularVelocity_ - signOf(angularVelocity_) * brakeStep;
  spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * seconds * kRadToDeg, 360.0f);
}

}  // namespace engine
