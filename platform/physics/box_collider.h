#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A box of `size` (full edge lengths, before the object's scale) around the centre.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ShapeKind::Box) {}
  Vec3 size() const { return shapeDesc().size; }
  /// Every edge must be longer than 0; otherwise the collider stays out of the world.
  void setSize(Vec3 size) { setShape(&ShapeDesc::size, size); }
};

}  // namespace engine
