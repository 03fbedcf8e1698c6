#pragma once
// The physics world of one engine, on Bullet. It is an engine service made on first use
// and kept for the engine's life; a scene change empties it along with the scene.
//
// One physics step of Δt (engine.h, frame step 1, after the components' physics steps):
//   1. place new and changed colliders and bodies; take the poses of static colliders,
//      triggers and kinematic bodies from their objects, and of any body whose object code
//      has moved (what has not moved since the last look, by its transform's world
//      version, costs one compare);
//   2. wheels look for the ground and push their bodies;
//   3. Bullet integrates and resolves contacts;
//   4. dynamic bodies write their poses to their objects;
//   5. pairs of colliders that began touching in this step are reported, ordered by
//      collider id: trigger entries to onTriggerEnter, solid contacts to onCollisionEnter,
//      of the running components of both colliders' objects and of their rigid bodies'
//      objects. Reports run after Bullet has returned, so handlers may change the world.
//
// A solid contact is reported only when one side is a dynamic body; a trigger only sees
// colliders that move with a rigid body (kinematic ones included). A collider that leaves
// the world and comes back enters again.
//
// Nothing that is not a number enters Bullet: an object pose that is not one is refused
// with one error line (the body or collider stays where it was until a good pose comes),
// and a body whose motion overflows is put back at its last pose and stopped, with a line.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;
class Engine;
class Object;
class RigidBody;
class WheelCollider;
namespace detail {
class BulletScene;
class ColliderCore;
class ContactTracker;
struct Pose;
struct TouchingPair;
}  // namespace detail

class PhysicsWorld final : public EngineService {
 public:
  /// Made by the engine on first use: engine.use<PhysicsWorld>().
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Engine& engine() const { return *engine_; }

  /// World gravity, (0, -9.81, 0) to start with.
  Vec3 gravity() const;
  void setGravity(Vec3 acceleration);

  /// The nearest collider along the ray within `maxDistance`; false when there is none.
  /// Newly added colliders are seen at once; poses are those of the last physics step
  /// (or of placement), as transforms reach the world only in its steps.
  bool rayCast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               const RayQuery& query = {});

  // EngineService.
  void physicsStep(float seconds) override;

  // Called by the physics components as they start and stop running or change shape.
  void colliderEnabled(Collider& collider);
  void colliderDisabled(Collider& collider);
  /// `shape`: the shape itself changed, not only whether the collider is a trigger.
  void colliderChanged(Collider& collider, bool shape);
  void bodyEnabled(RigidBody& body);
  void bodyDisabled(RigidBody& body);
  void bodyChanged(RigidBody& body);
  void wheelEnabled(WheelCollider& wheel);
  void wheelDisabled(WheelCollider& wheel);

  /// Physics internals; not for game code.
  detail::BulletScene& scene() const { return *scene_; }

 private:
  void placeDirty();
  void place(Collider& collider, RigidBody* body, const detail::Pose& pose);
  void unplace(detail::ColliderCore& core);
  void syncBodiesIn();
  void syncCollidersIn();
  void runWheels(float seconds);
  void syncBodiesOut();
  void reportRunaway(RigidBody& body);
  void reportContacts();
  void reportPair(const detail::TouchingPair& pair);
  template <class F>
  void notify(Object& object, const char* hook, F&& call);

  Engine* engine_;
  std::unique_ptr<detail::BulletScene> scene_;
  std::unique_ptr<detail::ContactTracker> contacts_;
  std::vector<Collider*> colliders_;  // running, in the order they began running
  std::vector<RigidBody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<detail::TouchingPair> touchingScratch_;
  std::vector<detail::TouchingPair> enteredScratch_;
  bool placementDirty_ = false;
};

}  // namespace engine
