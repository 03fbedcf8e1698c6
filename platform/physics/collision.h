#pragma once
// What a component learns when one of its object's colliders starts touching a solid one.

#include "platform/core/math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;

struct Collision {
  /// The other collider, and its rigid body (null for a static collider).
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
  /// A point of contact, and the contact normal pointing from the other collider towards
  /// this one (world space).
  Vec3 point;
  Vec3 normal;
  /// Velocity of the other collider relative to this one just before the contact.
  Vec3 relativeVelocity;

  /// The other collider's object.
  Object& object() const;
};

}  // namespace engine
