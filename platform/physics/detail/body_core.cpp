/*
 * Keeps a Bullet body in step with an object's pose, settings and colliders. placeAt() and
 * objectPose() convert between the object's origin and the centre of mass, where the Bullet body
 * sits. children_ mirrors the compound's child order, so an index found in one is used in the
 * other. Adding or removing children and moving the centre of mass only raise massDirty; the new
 * mass properties take effect in refreshMass(), which refreshFlags() also calls.
 */
#include "platform/physics/detail/body_core.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/collider_core.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/materials.h"
#include "platform/physics/rigid_body.h"

namespace engine::detail {
namespace {

int g_nextKey = 1;

int nextKey() {
  const int key = g_nextKey;
  // Wraps to 1, which avoids signed overflow and keeps 0 from being a key.
  g_nextKey = g_nextKey == INT_MAX ? 1 : g_nextKey + 1;
  return key;
}

// Children are placed relative to the centre of mass: a shape at x = 3 with the centre at x = 1
// becomes a child at x = 2.
btTransform childTransform(const ColliderCore& collider, const Pose& below, Vec3 centerOfMass) {
  const Pose frame = collider.shapeFrame(below);
  return toBullet(frame.position - centerOfMass, frame.rotation);
}

}  // namespace

RigidBody* nearestBody(Object& object) {
  // A body that is not running is passed over, and the search goes on upwards.
  for (Object* o = &object; o; o = o->parent())
    if (RigidBody* b = o->get<RigidBody>(); b && b->running()) return b;
  return nullptr;
}

BodyCore::BodyCore(RigidBody& owner) : owner_(&owner), key_(nextKey()) {
  // False turns off the compound's bounding-volume tree over its children.
  compound_ = std::make_unique<btCompoundShape>(false);
  // A solid cube of edge 1 has inertia mass × (1 + 1) / 12 = mass / 6 about each axis.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(),
                                                btVector3(mass / 6, mass / 6, mass / 6));
  info.m_friction = kFriction;
  info.m_restitution = 0;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserIndex(kObjectBody);
  // Leads from a Bullet body back to this object, whose address must therefore stay the same;
  // copying is deleted.
  body_->setUserPointer(this);
  body_->setUserIndex2(key_);
  // Bodies never sleep: wheel and trigger reports must stay current at rest.
  body_->forceActivationState(DISABLE_DEACTIVATION);
}

BodyCore::~BodyCore() = default;

void BodyCore::placeAt(const Pose& objectPose, bool continuous) {
  // The centre of mass turns with the object but is not scaled. For an unrotated object at height
  // 5 with its centre at (0, 1, 0), the body goes to height 6, and objectPose() takes the 1 off
  // again.
  const btTransform t =
      toBullet(objectPose.position + objectPose.rotation * centerOfMass, objectPose.rotation);
  if (continuous) {
    body_->setCenterOfMassTransform(t);  // kinematic: the old pose stays as the step's start
  } else {
    // Setting both transforms leaves no motion from the old place to interpolate. The world-space
    // inertia depends on the rotation, so it is worked out again.
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->updateInertiaTensor();
  }
  lastObjectPose = objectPose;
  syncedVersion = 0;  // looked at again in the next step
}

Pose BodyCore::objectPose() const {
  const btTransform& t = body_->getWorldTransform();
  const Quat rotation = fromBullet(t.getRotation());
  // Bullet holds no object scale, so the one last placed is handed back.
  return {fromBullet(t.getOrigin()) - rotation * centerOfMass, rotation, lastObjectPose.scale};
}

void BodyCore::addChild(ColliderCore& collider, const Pose& below) {
  compound_->addChildShape(childTransform(collider, below, centerOfMass), collider.shape());
  children_.push_back(&collider);
  massDirty = true;
}

void BodyCore::moveChild(ColliderCore& collider, const Pose& below) {
  auto it = std::find(children_.begin(), children_.end(), &collider);
  if (it == children_.end()) return;
  const int index = static_cast<int>(it - children_.begin());
  // True makes the compound recompute its bounds after the move.
  compound_->updateChildTransform(index, childTransform(collider, below, centerOfMass), true);
}

void BodyCore::removeChild(ColliderCore& collider) {
  auto it = std::find(children_.begin(), children_.end(), &collider);
  if (it == children_.end()) return;
  const auto index = static_cast<size_t>(it - children_.begin());
  // Bullet moves the last child into the hole; the list mirrors it.
  compound_->removeChildShapeByIndex(static_cast<int>(index));
  // Removing B from A, B, C, D leaves A, D, C in both; erasing in order here would pair later
  // colliders with the wrong child shapes.
  children_[index] = children_.back();
  children_.pop_back();
  massDirty = true;
}

void BodyCore::addFollower(ColliderCore& trigger) { followers_.push_back(&trigger); }

void BodyCore::removeFollower(ColliderCore& trigger) { std::erase(followers_, &trigger); }

void BodyCore::refreshMass() {
  massDirty = false;
  if (kinematic) {
    // Zero mass gives Bullet an inverse mass of 0, so forces and contacts cannot move a kinematic
    // body.
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Without colliders the body turns like a unit cube.
    btVector3 inertia(mass / 6, mass / 6, mass / 6);
    if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    // Has to follow setMassProps(): at gravity 10, going from mass 1 to 2 raises the stored force
    // from 10 to 20.
    body_->setGravity(body_->getGravity());  // the gravity force scales with the mass
  }
  body_->updateInertiaTensor();
}

void BodyCore::setCenterOfMass(Vec3 local) {
  // Set first, because moveChild() and placeAt() both read it. Moving the centre from x = 0 to 1
  // shifts the children by -1 and an unrotated body by +1, so the shapes stay where they were in
  // the world.
  centerOfMass = local;
  for (ColliderCore* c : children_) moveChild(*c, c->placedPose);
  compound_->recalculateLocalAabb();
  placeAt(lastObjectPose, false);
  massDirty = true;
}

void BodyCore::refreshFlags(Vec3 gravity) {
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  // Without the disable flag, Bullet would give the body the world's gravity again when it is
  // added back.
  int bodyFlags = body_->getFlags();
  bodyFlags =
      useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
  body_->setFlags(bodyFlags);
  body_->setGravity(useGravity ? toBullet(gravity) : btVector3(0, 0, 0));
  body_->clearForces();
  // Comes after setGravity(): a body leaving kinematic mode still has zero mass there, and only
  // the second setGravity() in refreshMass() turns the acceleration into a force.
  refreshMass();
  flagsDirty = false;
}

void BodyCore::applyDrag(float seconds) {
  if (kinematic) return;
  // Drag 2 over 0.02 s gives 1 / 1.04, so a speed of 10 drops to about 9.62. However strong the
  // drag, the factor stays above zero and cannot reverse the motion.
  if (drag > 0)
    body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + drag * seconds)));
  if (angularDrag > 0)
    body_->setAngularVelocity(body_->getAngularVelocity() *
                              (1.0f / (1.0f + angularDrag * seconds)));
}

bool BodyCore::keepFinite() {
  const btTransform& t = body_->getWorldTransform();
  // Pending forces and torques count too, since the next step would add them to the velocities.
  const bool ok =
      finite(fromBullet(t.getOrigin())) && finite(fromBullet(t.getBasis().getRow(0))) &&
      finite(fromBullet(t.getBasis().getRow(1))) && finite(fromBullet(t.getBasis().getRow(2))) &&
      finite(fromBullet(body_->getLinearVelocity())) &&
      finite(fromBullet(body_->getAngularVelocity())) &&
      finite(fromBullet(body_->getTotalForce())) && finite(fromBullet(body_->getTotalTorque()));
  if (ok) return true;
  body_->clearForces();
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // lastObjectPose is not tested here, so callers must only ever store finite poses in it.
  placeAt(lastObjectPose, false);
  // Bullet takes bodies with overflowing bounds out of its simulation; this one is back.
  body_->forceActivationState(DISABLE_DEACTIVATION);
  return false;
}

}  // namespace engine::detail
