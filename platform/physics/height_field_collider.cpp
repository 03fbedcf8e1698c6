/*
 * Moves a height grid into shared read-only storage and passes that same grid on in its shape
 * description.
 */
#include "platform/physics/height_field_collider.h"

namespace engine {

void HeightFieldCollider::setGrid(HeightGrid grid) {
  grid_ = std::make_shared<const HeightGrid>(std::move(grid));
  shapeChanged();
}

ShapeDesc HeightFieldCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::HeightField;
  d.grid = grid_;
  return d;
}

}  // namespace engine
