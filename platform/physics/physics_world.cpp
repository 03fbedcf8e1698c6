#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/body_core.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/bullet_scene.h"
#include "platform/physics/detail/collider_core.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/pose.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

using detail::BodyCore;
using detail::ColliderCore;
using detail::Placement;
using detail::Pose;
using detail::toBullet;

namespace {

constexpr float kMaxRayLength = 1.0e5f;

void placeObject(ColliderCore& core, const Pose& objectPose) {
  const Pose frame = core.shapeFrame(objectPose);
  core.object()->setWorldTransform(toBullet(frame.position, frame.rotation));
  core.placedPose = objectPose;
  core.syncedVersion = 0;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine),
      scene_(std::make_unique<detail::BulletScene>()),
      contacts_(std::make_unique<detail::ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components leave before the engine frees the world; this only guards against leaks.
  while (!colliders_.empty()) colliderDisabled(*colliders_.back());
  while (!bodies_.empty()) bodyDisabled(*bodies_.back());
}

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }

void PhysicsWorld::setGravity(Vec3 acceleration) {
  if (!detail::finite(acceleration)) {
    log::error("Physics: refused a gravity that is not a number");
    return;
  }
  scene_->setGravity(acceleration);
  // Bullet hands the new gravity only to bodies that use it.
  for (RigidBody* b : bodies_)
    if (b->useGravity()) b->core().body().setGravity(toBullet(acceleration));
}

// Registration ---------------------------------------------------------------------------------

void PhysicsWorld::colliderEnabled(Collider& collider) {
  colliders_.push_back(&collider);
  placementDirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider& collider) {
  unplace(collider.core());
  contacts_->forget(collider.id());
  std::erase(colliders_, &collider);
}

void PhysicsWorld::colliderChanged(Collider& collider, bool shape) {
  if (shape) collider.core().shapeDirty = true;
  placementDirty_ = true;
}

void PhysicsWorld::bodyEnabled(RigidBody& body) {
  BodyCore& core = body.core();
  core.refreshFlags(scene_->gravity());
  core.placeAt(detail::worldPose(body.object()), false);
  scene_->addBody(core.body(), detail::kGroupBody, detail::kMaskBody);
  core.inWorld = true;
  bodies_.push_back(&body);
  placementDirty_ = true;  // colliders below it now move with it
}

void PhysicsWorld::bodyDisabled(RigidBody& body) {
  BodyCore& core = body.core();
  // Its colliders must let go now: the body may be freed before the next step.
  for (const auto* list : {&core.children(), &core.followers()}) {
    const std::vector<ColliderCore*> placed = *list;
    for (ColliderCore* c : placed) unplace(*c);
  }
  if (core.inWorld) scene_->removeBody(core.body());
  core.inWorld = false;
  std::erase(bodies_, &body);
  placementDirty_ = true;  // its colliders fall back to static, or to a body further up
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
  BodyCore& core = body.core();
  if (!core.flagsDirty || !core.inWorld) return;
  // Bullet sorts bodies into static and moving lists, and filters pairs, when they are
  // added: take the body out and put it back in.
  scene_->removeBody(core.body());
  core.refreshFlags(scene_->gravity());
  scene_->addBody(core.body(), detail::kGroupBody, detail::kMaskBody);
}

void PhysicsWorld::wheelEnabled(WheelCollider& wheel) { wheels_.push_back(&wheel); }

void PhysicsWorld::wheelDisabled(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

// Placement ------------------------------------------------------------------------------------

void PhysicsWorld::placeDirty() {
  if (!placementDirty_) return;
  placementDirty_ = false;
  for (Collider* c : colliders_) {
    ColliderCore& core = c->core();
    const Pose pose = detail::worldPose(c->object());
    if (!detail::acceptPose(pose, core.poseRefused, *c)) {
      placementDirty_ = true;  // looked at again in every step until its pose is a number
      continue;
    }
    RigidBody* body = detail::nearestBody(c->object());
    const bool reshape = core.shapeDirty || !(pose.scale == core.builtScale());
    const bool placedRight = core.placement != Placement::None && core.body == body &&
                             (core.placement == Placement::Trigger) == c->isTrigger();
    if (!reshape && (placedRight || !core.shape())) continue;  // no shape: wait for a change
    unplace(core);
    if (reshape) {
      core.shapeDirty = false;
      if (!core.buildShape(pose.scale)) {
        core.dropShape();  // stays out until the collider or its scale changes
        continue;
      }
    }
    place(*c, body, pose);
  }
  for (RigidBody* b : bodies_)
    if (b->core().massDirty) b->core().refreshMass();
}

void PhysicsWorld::place(Collider& collider, RigidBody* body, const Pose& pose) {
  ColliderCore& core = collider.core();
  if (collider.isTrigger()) {
    const int key = body ? body->core().key() : 0;
    core.makeObject(true, key);
    placeObject(core, pose);
    scene_->addObject(*core.object(), body ? detail::kGroupBodyTrigger : detail::kGroupTrigger,
                      body ? detail::kMaskBodyTrigger : detail::kMaskTrigger);
    core.placement = Placement::Trigger;
    core.body = body;
    if (body) body->core().addFollower(core);
    return;
  }
  if (body) {
    if (core.concave()) {
      if (!core.warnedConcave)
        log::warning(collider.description() +
                     ": meshes and height fields cannot move with a rigid body; left out");
      core.warnedConcave = true;
      return;
    }
    const Pose below = detail::poseBelow(collider.object(), body->object());
    body->core().addChild(core, below);
    if (body->core().inWorld) scene_->refreshBounds(body->core().body());  // rays see it at once
    core.placedPose = below;
    core.placement = Placement::BodyChild;
    core.body = body;
    return;
  }
  core.makeObject(false, 0);
  placeObject(core, pose);
  scene_->addObject(*core.object(), detail::kGroupStatic, detail::kMaskStatic);
  core.placement = Placement::Static;
}

void PhysicsWorld::unplace(ColliderCore& core) {
  switch (core.placement) {
    case Placement::None: break;
    case Placement::Static:
    case Placement::Trigger:
      scene_->removeObject(*core.object());
      if (core.body) core.body->core().removeFollower(core);
      core.dropObject();
      break;
    case Placement::BodyChild: {
      BodyCore& body = core.body->core();
      body.removeChild(core);
      // Bullet's contacts name compound children by index, and the indices just moved.
      if (body.inWorld) scene_->dropContacts(body.body());
      placementDirty_ = true;  // refreshes the body's mass
      break;
    }
  }
  core.placement = Placement::None;
  core.body = nullptr;
  core.syncedVersion = 0;
}

// The step ---------------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float seconds) {
  if (!(seconds > 0)) return;
  placeDirty();
  syncBodiesIn();
  syncCollidersIn();
  placeDirty();  // children and colliders whose scale changed, and colliders waiting to come in
  runWheels(seconds);
  for (RigidBody* b : bodies_) {
    BodyCore& core = b->core();
    if (!core.keepFinite()) reportRunaway(*b);
    core.applyDrag(seconds);
    core.velocityBeforeStep = b->velocity();
  }
  scene_->step(seconds);
  syncBodiesOut();
  scene_->refreshMovingBounds();
  reportContacts();
}

void PhysicsWorld::reportRunaway(RigidBody& body) {
  log::error(body.description() +
             ": its motion stopped being a number; put back at its last pose and stopped");
}

void PhysicsWorld::syncBodiesIn() {
  for (RigidBody* b : bodies_) {
    BodyCore& core = b->core();
    // A body that wrote its pose in the last step, and was not moved since, is where it was.
    const uint64_t version = b->transform().worldVersion();
    if (version != core.syncedVersion) {
      const Pose pose = detail::worldPose(b->object());
      if (!(pose == core.lastObjectPose) && detail::acceptPose(pose, core.poseRefused, *b)) {
        core.placeAt(pose, core.kinematic);
        if (!core.kinematic) scene_->refreshBounds(core.body());
      }
      if (!core.poseRefused) core.syncedVersion = version;
    }
    for (ColliderCore* child : core.children()) {
      Collider& collider = child->owner();
      const Pose below = detail::poseBelow(collider.object(), b->object());
      if (below == child->placedPose || !detail::acceptPose(below, child->poseRefused, collider))
        continue;
      if (!(below.scale == child->placedPose.scale)) {
        placementDirty_ = true;  // rebuilt at its new scale by the next placement
        continue;
      }
      core.moveChild(*child, below);
      child->placedPose = below;
    }
  }
}

void PhysicsWorld::syncCollidersIn() {
  for (Collider* c : colliders_) {
    ColliderCore& core = c->core();
    if (core.placement == Placement::BodyChild) continue;
    // Unmoved since it was last found at its placed pose: nothing to do.
    const uint64_t version = c->object().transform().worldVersion();
    if (version == core.syncedVersion) continue;
    const Pose pose = detail::worldPose(c->object());
    if (core.placement == Placement::None) {
      // Out for a shape its scale made invalid: another scale may make a valid one.
      if (!core.shape() && !(pose.scale == core.builtScale())) placementDirty_ = true;
      continue;
    }
    if (pose == core.placedPose) {
      core.syncedVersion = version;
      continue;
    }
    if (!detail::acceptPose(pose, core.poseRefused, *c)) continue;
    if (!(pose.scale == core.builtScale())) {
      // A growing pickup changes scale every frame: swap the shape, keep the object. Its
      // Bullet contacts go first, while the shape they were made for still exists.
      scene_->dropContacts(*core.object());
      if (!core.buildShape(pose.scale)) {
        unplace(core);
        core.dropShape();
        continue;
      }
    }
    placeObject(core, pose);
    scene_->refreshBounds(*core.object());
    core.syncedVersion = version;
  }
}

void PhysicsWorld::runWheels(float seconds) {
  for (WheelCollider* w : wheels_) w->senseGround(*this);
  for (WheelCollider* w : wheels_) {
    const RigidBody* body = w->attachedRigidBody();
    const auto grounded = std::count_if(
        wheels_.begin(), wheels_.end(),
        [&](const WheelCollider* o) { return o->isGrounded() && o->attachedRigidBody() == body; });
    w->applyForces(seconds, static_cast<int>(grounded));
  }
}

void PhysicsWorld::syncBodiesOut() {
  for (RigidBody* b : bodies_) {
    BodyCore& core = b->core();
    if (core.kinematic) continue;
    if (!core.keepFinite()) reportRunaway(*b);
    btRigidBody& body = core.body();
    const btScalar spin = body.getAngularVelocity().length();
    if (spin > core.maxAngularVelocity && spin > 0)
      body.setAngularVelocity(body.getAngularVelocity() * (core.maxAngularVelocity / spin));
    const Pose pose = core.objectPose();
    b->transform().setPosition(pose.position);
    b->transform().setRotation(pose.rotation);
    core.lastObjectPose = detail::worldPose(b->object());
    core.syncedVersion = b->transform().worldVersion();
  }
}

// Reports ----------------------------------------------------------------------------------------

void PhysicsWorld::reportContacts() {
  touchingScratch_.clear();
  scene_->collectContacts(touchingScratch_);
  contacts_->update(touchingScratch_, enteredScratch_);
  // Handlers may reach the world (ray casts, new colliders, even a step of their own):
  // the list is taken out while they run, and handed back to keep its buffer.
  std::vector<detail::TouchingPair> entered;
  entered.swap(enteredScratch_);
  for (const auto& pair : entered) reportPair(pair);
  entered.clear();
  enteredScratch_.swap(entered);
}

template <class F>
void PhysicsWorld::notify(Object& object, const char* hook, F&& call) {
  if (object.destroyPending()) return;
  const auto& components = object.components();
  const size_t count = components.size();  // components added by a handler wait for the next report
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.running()) engine_->guarded(c, hook, [&] { call(c); });
  }
}

void PhysicsWorld::reportPair(const detail::TouchingPair& pair) {
  Collider& a = pair.low->owner();
  Collider& b = pair.high->owner();
  if (!a.inWorld() || !b.inWorld()) return;  // an earlier handler took one out
  RigidBody* bodyA = pair.low->body;
  RigidBody* bodyB = pair.high->body;
  // Receivers: the collider's object, and its body's object when that is another one.
  Object* toA[2] = {&a.object(),
                    bodyA && &bodyA->object() != &a.object() ? &bodyA->object() : nullptr};
  Object* toB[2] = {&b.object(),
                    bodyB && &bodyB->object() != &b.object() ? &bodyB->object() : nullptr};

  if (a.isTrigger() || b.isTrigger()) {
    for (Object* o : toA)
      if (o) notify(*o, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(b); });
    for (Object* o : toB)
      if (o) notify(*o, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(a); });
    return;
  }
  const bool dynamicA = bodyA && !bodyA->isKinematic();
  const bool dynamicB = bodyB && !bodyB->isKinematic();
  if (!dynamicA && !dynamicB) return;
  const Vec3 va = bodyA ? bodyA->core().velocityBeforeStep : Vec3{};
  const Vec3 vb = bodyB ? bodyB->core().velocityBeforeStep : Vec3{};
  const Collision forA{&b, bodyB, pair.point, pair.normal, vb - va};
  const Collision forB{&a, bodyA, pair.point, -pair.normal, va - vb};
  for (Object* o : toA)
    if (o) notify(*o, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forA); });
  for (Object* o : toB)
    if (o) notify(*o, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forB); });
}

// Queries ----------------------------------------------------------------------------------------

bool PhysicsWorld::rayCast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           const RayQuery& query) {
  hit = RaycastHit{};
  if (!detail::finite(origin) || !detail::finite(direction) || std::isnan(maxDistance)) {
    log::error("Physics: refused a ray cast with a value that is not a number");
    return false;
  }
  const float length = direction.length();
  if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
  maxDistance = std::min(maxDistance, kMaxRayLength);
  placeDirty();
  const Vec3 to = origin + direction * (maxDistance / length);
  const int ignoreKey = query.ignoreBody ? query.ignoreBody->core().key() : 0;
  detail::RawRayHit raw;
  if (!scene_->rayCast(origin, to, query.hitTriggers ? detail::kRayAny : detail::kRaySolid,
                       ignoreKey, raw))
    return false;
  hit.collider = &raw.collider->owner();
  hit.rigidBody = raw.collider->body;
  hit.distance = raw.fraction * maxDistance;
  hit.point = raw.point;
  hit.normal = raw.normal;
  return true;
}

}  // namespace engine
