/*
 * Keeps a sphere's radius, signals each change through shapeChanged, and describes the shape on
 * request.
 */
#include "platform/physics/sphere_collider.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius_;
  return d;
}

}  // namespace engine
