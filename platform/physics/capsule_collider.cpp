/*
 * Holds a capsule's measures and builds a new shape description from them on request; each setter
 * reports a change even when the value is the same.
 */
#include "platform/physics/capsule_collider.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis axis) {
  axis_ = axis;
  shapeChanged();
}

ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = radius_;
  d.height = height_;
  d.axis = axis_;
  return d;
}

}  // namespace engine
