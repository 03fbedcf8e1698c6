#pragma once
// Static terrain from a grid of heights (see HeightGrid for its layout). Like meshes, a
// height field never moves with a rigid body.

#include "platform/physics/collider.h"

namespace engine {

class HeightFieldCollider : public Collider {
 public:
  HeightFieldCollider() : Collider(ShapeKind::HeightField) {}
  const std::shared_ptr<const HeightGrid>& grid() const { return shapeDesc().grid; }
  /// Takes the grid; it needs at least 2 × 2 points, one height per point and spacings
  /// above 0.
  void setGrid(HeightGrid grid) {
    setShape(&ShapeDesc::grid, std::make_shared<const HeightGrid>(std::move(grid)));
  }
};

}  // namespace engine
