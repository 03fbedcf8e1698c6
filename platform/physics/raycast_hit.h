#pragma once
#include "platform/core/math.h"

namespace engine {

class Collider;
class RigidBody;

/// The nearest thing a ray met.
struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the collider's rigid body; null for a static one
  float distance = 0;              // from the ray's origin, world units
  Vec3 point;
  Vec3 normal;  // surface normal at the point, facing the ray
};

/// What a ray may hit.
struct RayQuery {
  /// Triggers are not solid ground; rays pass through them unless this is set.
  bool hitTriggers = false;
  /// Colliders moving with this body are passed through (a vehicle looking at the road).
  const RigidBody* ignoreBody = nullptr;
};

}  // namespace engine
