#pragma once
// A regular grid of heights over the x/z plane, shared by terrain colliders and terrain
// looks. Column c and row r sit at (c × spacingX, heights[r × columns + c], r × spacingZ) in
// the owner's local space, so the grid starts at the owner's centre and grows along +x and
// +z. Grids are handed around as shared, immutable data.

#include <vector>

namespace engine {

struct HeightGrid {
  int columns = 0;
  int rows = 0;
  std::vector<float> heights;
  float spacingX = 1.0f;
  float spacingZ = 1.0f;

  /// At least 2 × 2 points, one height per point, spacings above 0.
  bool valid() const {
    return columns >= 2 && rows >= 2 &&
           heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows) &&
           spacingX > 0 && spacingZ > 0;
  }
};

}  // namespace engine
