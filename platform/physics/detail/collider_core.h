#pragma once
// The Bullet side of one collider: its shape, built at the object's scale, and, for static
// and trigger colliders, the collision object of its own. Colliders that move with a rigid
// body live as children of the body's compound shape instead (see BodyCore).
//
// Every shape carries its ColliderCore as Bullet user pointer, which is how contacts and
// ray hits find their collider.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/pose.h"

class btCollisionObject;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::detail {

enum class Placement : uint8_t {
  None,       // not in the world
  Static,     // own static collision object
  Trigger,    // own trigger object, static or following a body
  BodyChild,  // child of a rigid body's compound
};

class ColliderCore {
 public:
  explicit ColliderCore(Collider& owner);
  ~ColliderCore();
  ColliderCore(const ColliderCore&) = delete;
  ColliderCore& operator=(const ColliderCore&) = delete;

  Collider& owner() const { return *owner_; }

  /// Builds the shape the collider describes, at `scale`, and hands it to the own
  /// collision object if there is one; false, with an error line naming the object, when
  /// the description is no valid shape (the old shape then stays).
  bool buildShape(Vec3 scale);
  void dropShape();
  btCollisionShape* shape() const { return shape_.get(); }
  /// Meshes and height fields: static only.
  bool concave() const { return concave_; }
  /// The scale of the latest build, including one that was refused: the shape is built
  /// again only when the scale or the description changes.
  Vec3 builtScale() const { return builtScale_; }
  /// The collision frame of the shape for a collider object at `pose`: the centre (and,
  /// for height fields, the middle of the grid) applied.
  Pose shapeFrame(const Pose& objectPose) const;

  /// The own collision object of a static or trigger collider (null for body children).
  btCollisionObject* object() const { return object_.get(); }
  /// `bodyKey` is the rigid body's key for a trigger that follows one, 0 otherwise.
  void makeObject(bool trigger, int bodyKey);
  void dropObject();

  // Placement, kept by the world.
  Placement placement = Placement::None;
  RigidBody* body = nullptr;  // the body it moves with (children and following triggers)
  Pose placedPose;            // object pose (own objects) or pose below the body (children)
  /// Own objects: the object's world version when it last stood at `placedPose` (0: never).
  uint64_t syncedVersion = 0;
  bool shapeDirty = true;
  bool warnedConcave = false;
  bool poseRefused = false;  // the object's pose is not a number (reported once)

 private:
  Collider* owner_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays_;  // mesh shapes point into these
  std::vector<float> vertices_;
  std::vector<int32_t> indices_;
  std::vector<float> heights_;  // height fields point into these
  std::unique_ptr<btCollisionObject> object_;
  Vec3 builtScale_;
  Vec3 shapeOffset_;  // height fields: grid middle from the grid origin, scaled
  bool concave_ = false;
};

}  // namespace engine::detail
