#pragma once
#include "platform/physics/collider.h"

namespace engine {

/// A box of `size` (full edge lengths, before the object's scale) around the centre.
class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  /// Every edge must be longer than 0; otherwise the collider stays out of the world.
  void setSize(Vec3 size);
  ShapeDesc shapeDesc() const override;

 private:
  Vec3 size_ = Vec3::one();
};

}  // namespace engine
