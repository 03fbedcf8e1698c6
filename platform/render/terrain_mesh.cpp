/*
 * Turns a grid of heights into a triangle mesh in two passes. The first walks the samples row by
 * row and gives each a vertex and a colour; the second joins neighbouring samples by the index
 * that this row order gives them, so both passes must keep the same order.
 */
#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cstdint>

namespace engine::render {

TerrainMesh terrainMesh(const HeightGrid& g, Color low, Color high) {
  TerrainMesh out;
  MeshData& data = out.mesh;
  std::vector<Color>& colors = out.colors;
  const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
  // The floor keeps a flat grid from dividing by zero; t is then 0 everywhere and the ground takes
  // `low`.
  const float range = std::max(*hi - *lo, 1e-3f);
  // Neighbours outside the grid read as the nearest edge sample, so the border needs no separate
  // normal code.
  auto h = [&](int c, int r) {
    c = std::clamp(c, 0, g.columns - 1);
    r = std::clamp(r, 0, g.rows - 1);
    return g
        .heights[static_cast<size_t>(r) * static_cast<size_t>(g.columns) + static_cast<size_t>(c)];
  };
  const size_t count = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
  data.vertices.reserve(count);
  colors.reserve(count);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      const float y = h(c, r);
      const Vec3 n = Vec3{(h(c - 1, r) - h(c + 1, r)) / (2 * g.spacingX), 1.0f,
                          (h(c, r - 1) - h(c, r + 1)) / (2 * g.spacingZ)}
                         .normalized();
      data.vertices.push_back(
          {{static_cast<float>(c) * g.spacingX, y, static_cast<float>(r) * g.spacingZ}, n, 0, 0});
      const float t = (y - *lo) / range;
      // Starts at n.y = 0.85, a slope of about 32 degrees, and is full near 59 degrees.
      const float steep = clamp01((0.85f - n.y) * 3.0f);
      Color base{lerpUnclamped(low.r, high.r, t), lerpUnclamped(low.g, high.g, t),
                 lerpUnclamped(low.b, high.b, t), 1};
      colors.push_back({lerpUnclamped(base.r, 0.45f, steep * 0.6f),
                        lerpUnclamped(base.g, 0.38f, steep * 0.6f),
                        lerpUnclamped(base.b, 0.30f, steep * 0.6f), 1});
    }
  for (int r = 0; r + 1 < g.rows; ++r)
    for (int c = 0; c + 1 < g.columns; ++c) {
      // With 3 columns the first cell has a = 0 and b = 3, giving triangles 0, 3, 1 and 1, 3, 4.
      const auto a = static_cast<uint32_t>(r * g.columns + c),
                 b = a + static_cast<uint32_t>(g.columns);
      data.indices.insert(data.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return out;
}

}  // namespace engine::render
