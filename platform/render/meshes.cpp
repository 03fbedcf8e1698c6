/*
 * Builds each unit mesh as plain vertex and index lists. Flat shapes are put together from
 * addQuad, while round ones sweep a profile of (radius, y) points about y in lathe and close flat
 * ends with capDisc. meshKey packs a shape and its capsule proportion into one int and meshFor
 * unpacks it again, so the two must change together.
 */
#include "platform/render/meshes.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr int kSegments = 24;  // around round shapes
constexpr int kRings = 12;     // from pole to pole of a sphere

// The corners must run counter-clockwise as seen from the side n points to: n is stored as given
// and never checked against them. The corner order also fixes u and v, which callers overwrite
// when their picture lies another way.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, 0, 1});
  m.vertices.push_back({b, n, 1, 1});
  m.vertices.push_back({c, n, 1, 0});
  m.vertices.push_back({d, n, 0, 0});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  addQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  addQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  addQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  addQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  addQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return m;
}

MeshData plane() {
  MeshData m;
  addQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  // By corner order alone u would run along z here, so both coordinates are written again.
  const float us[] = {0, 0, 1, 1}, vs[] = {1, 0, 0, 1};  // u along +x, v down +z
  for (size_t i = 0; i < 4; ++i) m.vertices[i].u = us[i], m.vertices[i].v = vs[i];
  return m;
}

/// A surface of revolution about y through the profile points (radius, y) with their normals
/// (in the x/y plane), from bottom to top.
MeshData lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals) {
  // Needs at least two profile points, since v divides by rings - 1, and one normal per point.
  // Each ring repeats its first position at s = kSegments, so that u can reach 1 at the seam
  // instead of jumping back to 0.
  MeshData m;
  const auto rings = static_cast<uint32_t>(profile.size());
  for (size_t i = 0; i < profile.size(); ++i)
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{profile[i].x * c, profile[i].y, profile[i].x * sn},
                            Vec3{normals[i].x * c, normals[i].y, normals[i].x * sn}.normalized(),
                            static_cast<float>(s) / kSegments,
                            static_cast<float>(i) / static_cast<float>(rings - 1)});
    }
  const uint32_t row = kSegments + 1;
  for (uint32_t i = 0; i + 1 < rings; ++i)
    for (uint32_t s = 0; s < kSegments; ++s) {
      // a and b are the same segment on neighbouring rings. With 25 vertices a row, i = 1 and s =
      // 0 give the triangles 25, 50, 26 and 26, 50, 51, both turning outward.
      const uint32_t a = i * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

// A fan about a centre vertex. The rim gets its own vertices because its normals point along y,
// not outward like those of the side, which keeps the edge sharp. The angle runs from +x towards
// +z, so the upper disc has to swap its two rim indices to face up.
void capDisc(MeshData& m, float y, float radius, bool up) {
  const auto centre = static_cast<uint32_t>(m.vertices.size());
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({{0, y, 0}, n, 0.5f, 0.5f});
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n, 0, 0});
  }
  for (uint32_t s = 0; s < kSegments; ++s) {
    const uint32_t a = centre + 1 + s;
    if (up)
      m.indices.insert(m.indices.end(), {centre, a + 1, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
}

/// Rings of a sphere of radius r centred at y = centre, from latitude a0 to a1 (radians).
void sphereBand(std::vector<Vec2>& p, std::vector<Vec2>& n, float r, float centre, float a0,
                float a1, int rings) {
  // Both ends are included, so this appends rings + 1 points.
  for (int i = 0; i <= rings; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(rings);
    p.push_back({r * std::cos(a), centre + r * std::sin(a)});
    n.push_back({std::cos(a), std::sin(a)});
  }
}

}  // namespace

MeshData primitiveMesh(PrimitiveShape shape, float capsuleAspect) {
  switch (shape) {
    case PrimitiveShape::Box: return box();
    case PrimitiveShape::Plane: return plane();
    case PrimitiveShape::Sphere: {
      std::vector<Vec2> p, n;
      sphereBand(p, n, 0.5f, 0, -kPi / 2, kPi / 2, kRings);
      return lathe(p, n);
    }
    case PrimitiveShape::Cylinder: {
      MeshData m = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}});
      capDisc(m, 0.5f, 0.5f, true);
      capDisc(m, -0.5f, 0.5f, false);
      return m;
    }
    case PrimitiveShape::Cone: {
      // The side loses 0.5 of radius over a height of 1, so its normal leans up by atan(0.5):
      // about (0.894, 0.447), square to the slant (-0.5, 1).
      const float slope = std::atan2(0.5f, 1.0f);
      MeshData m = lathe({{0.5f, -0.5f}, {0.0001f, 0.5f}},
                         {{std::cos(slope), std::sin(slope)}, {std::cos(slope), std::sin(slope)}});
      capDisc(m, -0.5f, 0.5f, false);
      return m;
    }
    case PrimitiveShape::Capsule: {
      // Height 1 overall in units of the diameter's share: caps of radius r = 0.5 / aspect.
      const float aspect = std::max(capsuleAspect, 1.0f);
      // Aspect 2 gives r = 0.25 and body = 0.25, so y runs from -0.5 to 0.5. The two bands each
      // end in a ring at full radius, and lathe joins those rings into the straight side. At
      // aspect 1 body is 0 and the shape is a sphere.
      const float r = 0.5f / aspect, body = 0.5f - r;
      std::vector<Vec2> p, n;
      sphereBand(p, n, r, -body, -kPi / 2, 0, kRings / 2);
      sphereBand(p, n, r, body, 0, kPi / 2, kRings / 2);
      MeshData m = lathe(p, n);
      // Stretch x/z so the diameter is 1 in local units.
      for (auto& v : m.vertices) {
        v.position.x *= aspect;
        v.position.z *= aspect;
      }
      return m;
    }
  }
  return box();
}

MeshData spriteQuad() {
  MeshData m;
  // Starting at +x makes the corners turn counter-clockwise about -z.
  addQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
  // Texture rows run from the top of the picture down.
  const float us[] = {1, 0, 0, 1}, vs[] = {1, 1, 0, 0};
  for (size_t i = 0; i < 4; ++i) m.vertices[i].u = us[i], m.vertices[i].v = vs[i];
  return m;
}

MeshKey meshKey(PrimitiveShape shape, float capsuleAspect) {
  const int kind = static_cast<int>(shape);
  if (shape != PrimitiveShape::Capsule) return kind;
  // Capsules of different proportions need their own caps; a quarter step is close enough.
  return kind + 16 * std::clamp(static_cast<int>(std::lround(capsuleAspect * 4)), 4, 400);
}

MeshData meshFor(MeshKey key) {
  // This test comes first because -1 % 16 is -1, which the clamp below would turn into a box.
  if (key == kSpriteQuad) return spriteQuad();
  const auto shape = static_cast<PrimitiveShape>(std::clamp(key % 16, 0, 5));
  return primitiveMesh(shape, static_cast<float>(key / 16) / 4.0f);
}

}  // namespace engine::render
