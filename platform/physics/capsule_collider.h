#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A capsule along one local axis: `height` end to end (caps included) and `radius`. A
/// height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  CapsuleAxis axis() const { return axis_; }
  void setAxis(CapsuleAxis axis);
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace engine
