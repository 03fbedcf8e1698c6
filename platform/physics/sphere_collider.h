#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A sphere of `radius` around the centre; the object's largest scale factor scales it.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  /// Must be above 0; otherwise the collider stays out of the world.
  void setRadius(float radius);
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
