#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A capsule along one local axis: `height` end to end (caps included) and `radius`. A
/// height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ShapeKind::Capsule) {}
  float radius() const { return shapeDesc().radius; }
  void setRadius(float radius) { setShape(&ShapeDesc::radius, radius); }
  float height() const { return shapeDesc().height; }
  void setHeight(float height) { setShape(&ShapeDesc::height, height); }
  CapsuleAxis axis() const { return shapeDesc().axis; }
  void setAxis(CapsuleAxis axis) { setShape(&ShapeDesc::axis, axis); }
};

}  // namespace engine
