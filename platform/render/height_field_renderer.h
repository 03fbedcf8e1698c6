#pragma once
// The look of terrain: a height grid (the same data and layout as a height-field collider,
// see HeightGrid) shaded from `color` at its lowest point to `highColor` at its highest.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/height_grid.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

class HeightFieldRenderer : public Component, public Listed<HeightFieldRenderer> {
 public:
  std::shared_ptr<const HeightGrid> grid;
  Color color;
  Color highColor;  // equal to color for flat shading
};

}  // namespace engine
