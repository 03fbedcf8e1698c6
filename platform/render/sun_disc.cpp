#include "platform/render/sun_disc.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::render {

namespace {
/// Clip coordinates of the point at infinity in `direction`: where a view ray along it meets
/// the window, whatever the eye's position.
struct Clip {
  float x, y, w;
};
Clip atInfinity(const Mat4& m, Vec3 d) {
  return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
          m[3] * d.x + m[7] * d.y + m[11] * d.z};
}

/// The cone's edge is sampled in kSteps directions around its axis.
constexpr int kSteps = 32;
struct Turn {
  float cos, sin;
};
/// The sampled turns about the axis, worked out once rather than every frame.
const std::array<Turn, kSteps>& turns() {
  static const std::array<Turn, kSteps> table = [] {
    std::array<Turn, kSteps> t{};
    for (int i = 0; i < kSteps; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kSteps;
      t[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return t;
  }();
  return table;
}
}  // namespace

bool sunDiscRect(const Mat4& viewProjection, Vec3 towardsSun, DeviceRect& rect) {
  const Vec3 d = towardsSun.normalized();
  if (d.lengthSquared() == 0) return false;
  // Two directions square to d, then the cone's edge in kSteps directions around it.
  const Vec3 helper = std::abs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 u = cross(helper, d).normalized(), v = cross(d, u);
  static const float c = std::cos(kSunDiscReach), s = std::sin(kSunDiscReach);
  float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
  int behind = 0;
  for (const Turn& t : turns()) {
    const Clip p = atInfinity(viewProjection, d * c + (u * t.cos + v * t.sin) * s);
    if (p.w <= 1e-6f) {
      ++behind;
      continue;
    }
    left = std::min(left, p.x / p.w);
    right = std::max(right, p.x / p.w);
    bottom = std::min(bottom, p.y / p.w);
    top = std::max(top, p.y / p.w);
  }
  // The cone is narrower than a right angle: with its whole edge behind the eye, all of it is.
  if (behind == kSteps) return false;
  if (behind > 0) {
    rect = {};  // reaching round the eye: no bounds on screen worth working out
    return true;
  }
  // The edge bulges a little between the sampled directions.
  const float growX = (right - left) * 0.02f, growY = (top - bottom) * 0.02f;
  rect = {std::max(left - growX, -1.0f), std::max(bottom - growY, -1.0f),
          std::min(right + growX, 1.0f), std::min(top + growY, 1.0f)};
  return rect.left < rect.right && rect.bottom < rect.top;
}

}  // namespace engine::render
