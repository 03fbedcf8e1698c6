#pragma once
// The mesh of a height grid in the grid's own units (column c, row r at x = c * spacingX,
// z = r * spacingZ), with smooth normals and a colour per vertex: `low` at the lowest point
// to `high` at the highest, steep ground turning towards a rocky brown whatever its height.
// Triangles face up (see meshes.h for the winding).

#include <cstddef>  // height_grid.h uses size_t
#include <vector>

#include "platform/core/height_grid.h"
#include "platform/core/math.h"
#include "platform/render/meshes.h"

namespace engine::render {

struct TerrainMesh {
  MeshData mesh;
  std::vector<Color> colors;  // one a vertex
};

/// The grid must hold columns x rows heights, at least 2 x 2.
TerrainMesh terrainMesh(const HeightGrid& grid, Color low, Color high);

}  // namespace engine::render
