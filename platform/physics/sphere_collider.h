#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A sphere of `radius` around the centre; the object's largest scale factor scales it.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ShapeKind::Sphere) {}
  float radius() const { return shapeDesc().radius; }
  /// Must be above 0; otherwise the collider stays out of the world.
  void setRadius(float radius) { setShape(&ShapeDesc::radius, radius); }
};

}  // namespace engine
