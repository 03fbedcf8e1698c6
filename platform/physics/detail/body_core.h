#pragma once
// The Bullet side of one rigid body: a btRigidBody over a compound shape whose children are
// the solid colliders that move with it, plus the list of triggers that follow it. The
// body's Bullet frame sits at the centre of mass, turned like the object.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/pose.h"

class btCompoundShape;
class btRigidBody;

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

namespace engine::detail {

class ColliderCore;

/// The running rigid body that colliders and wheels on `object` move with: the nearest one
/// on the object or above it; null when there is none.
RigidBody* nearestBody(Object& object);

class BodyCore {
 public:
  explicit BodyCore(RigidBody& owner);
  ~BodyCore();
  BodyCore(const BodyCore&) = delete;
  BodyCore& operator=(const BodyCore&) = delete;

  RigidBody& owner() const { return *owner_; }
  btRigidBody& body() const { return *body_; }
  btCompoundShape& compound() const { return *compound_; }
  /// Non-zero key shared by the body and the triggers that follow it.
  int key() const { return key_; }

  /// Moves the Bullet body to an object pose, keeping its velocity. `continuous` (for
  /// kinematic bodies) lets Bullet take the move as motion over the next step, so that the
  /// body pushes what is in its way; otherwise it is a teleport.
  void placeAt(const Pose& objectPose, bool continuous);
  /// The object pose that matches the Bullet body now.
  Pose objectPose() const;

  /// Colliders in the compound; `below` is the collider's shape frame in the object's frame.
  void addChild(ColliderCore& collider, const Pose& below);
  void moveChild(ColliderCore& collider, const Pose& below);
  void removeChild(ColliderCore& collider);
  void addFollower(ColliderCore& trigger);
  void removeFollower(ColliderCore& trigger);
  /// Every collider placed with this body: compound children, then following triggers.
  const std::vector<ColliderCore*>& children() const { return children_; }
  const std::vector<ColliderCore*>& followers() const { return followers_; }

  /// Mass and inertia from the settings and the current compound.
  void refreshMass();
  /// Moves the centre of mass: the children keep their places on the object.
  void setCenterOfMass(Vec3 local);
  /// Kinematic and gravity flags; the world takes the body out of Bullet around this.
  void refreshFlags(Vec3 gravity);
  /// Scales the velocities by 1 / (1 + drag × Δt), before Bullet adds this step's forces
  /// (where Bullet would apply its own damping, which stays off: its float form of the
  /// same factor is off by up to 0.03 % for strong drag).
  void applyDrag(float seconds);
  /// Whether the body's motion (pose, velocities, pending forces) is all numbers. When it
  /// is not, the body is put back at `lastObjectPose`, stopped, and false is returned, so
  /// that one runaway body cannot spread non-numbers to what it touches.
  bool keepFinite();

  // Settings.
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;
  bool kinematic = false;
  bool useGravity = true;
  Vec3 centerOfMass;  // object-local, along the object's axes in world units

  // World state.
  bool inWorld = false;
  bool massDirty = true;
  bool flagsDirty = false;
  Pose lastObjectPose;  // the object pose the body was last placed at or wrote
  /// The object's world version when its pose last matched `lastObjectPose` (0: never).
  uint64_t syncedVersion = 0;
  Vec3 velocityBeforeStep;   // for the relative velocity of collision reports
  bool poseRefused = false;  // the object's pose is not a number (reported once)

 private:
  RigidBody* owner_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<ColliderCore*> children_;  // same order as the compound's children
  std::vector<ColliderCore*> followers_;
  int key_;
};

}  // namespace engine::detail
