#pragma once
// Where the sun's disc can show on screen. The sky's colour changes slowly and is worked out
// for every pixel of the window; the disc is sharp and bright, so it is drawn on its own, over
// the small part of the window within kSunDiscReach of the sun.

#include "platform/core/math.h"
#include "platform/render/view_matrix.h"

namespace engine::render {

/// How far from the sun, in radians, its disc still adds light (its term is below a
/// quarter of an 8-bit step beyond it).
inline constexpr float kSunDiscReach = 0.192f;  // 11 degrees

/// A rectangle in normalised device coordinates, inside [-1, 1] on both axes.
struct DeviceRect {
  float left = -1, bottom = -1, right = 1, top = 1;
};

/// The part of the window that the directions within kSunDiscReach of `towardsSun` cover,
/// seen through `viewProjection`; false when none of it is in view (all of it behind the eye
/// or beside the window). When the cone reaches round behind the eye, the whole window.
bool sunDiscRect(const Mat4& viewProjection, Vec3 towardsSun, DeviceRect& rect);

}  // namespace engine::render
