#pragma once
// Static terrain from a grid of heights (see HeightGrid for its layout). Like meshes, a
// height field never moves with a rigid body.

#include "platform/physics/collider.h"

namespace engine {

class HeightFieldCollider : public Collider {
 public:
  const std::shared_ptr<const HeightGrid>& grid() const { return grid_; }
  /// Takes the grid; it needs at least 2 × 2 points, one height per point and spacings
  /// above 0.
  void setGrid(HeightGrid grid);
  ShapeDesc shapeDesc() const override;

 private:
  std::shared_ptr<const HeightGrid> grid_;
};

}  // namespace engine
