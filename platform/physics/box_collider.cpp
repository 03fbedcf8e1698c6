/*
 * Holds a box's edge lengths, builds its shape description from them and reports each change.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size_;
  return d;
}

}  // namespace engine
