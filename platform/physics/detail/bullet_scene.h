#pragma once
// The Bullet world itself: broadphase, dispatcher, solver and the pair filter, with the
// few operations the physics world needs. Only this class steps Bullet.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/contact_tracker.h"

class btCollisionObject;
class btRigidBody;

namespace engine::detail {

class ColliderCore;

struct RawRayHit {
  ColliderCore* collider = nullptr;
  float fraction = 1;  // along from → to
  Vec3 point;
  Vec3 normal;
};

class BulletScene {
 public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 acceleration);

  void addBody(btRigidBody& body, int group, int mask);
  void removeBody(btRigidBody& body);
  void addObject(btCollisionObject& object, int group, int mask);
  void removeObject(btCollisionObject& object);
  /// After code moved an object: its broadphase box follows.
  void refreshBounds(btCollisionObject& object);
  /// Drops the contacts of an object whose shape changed (child indices move).
  void dropContacts(btCollisionObject& object);

  void step(float seconds);
  /// Refreshes the broadphase boxes of moving objects, so rays see this step's poses.
  void refreshMovingBounds();

  /// Objects whose user index 2 is `ignoreKey` (a body and its followers) are passed through.
  bool rayCast(Vec3 from, Vec3 to, int mask, int ignoreKey, RawRayHit& hit) const;
  /// Appends every contact point Bullet holds, as collider pairs.
  void collectContacts(std::vector<TouchingPair>& out) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine::detail
