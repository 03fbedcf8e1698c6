#pragma once
// The camera's matrices, column-major 4 x 4 as the shaders take them. The view keeps the
// engine's left-handed frame (x right, y up, z forward) and clip space follows it, so a
// triangle that turns counter-clockwise about its outward normal shows clockwise on screen:
// backends cull with clockwise front faces (kFrontFacesClockwise).

#include <array>

#include "platform/core/math.h"

namespace engine::render {

using Mat4 = std::array<float, 16>;

/// The winding, as seen in the window, of a face turned towards the camera.
inline constexpr bool kFrontFacesClockwise = true;

Mat4 multiply(const Mat4& a, const Mat4& b);
/// World to view for an eye at `eye` turned by `rotation`.
Mat4 viewMatrix(Vec3 eye, Quat rotation);
/// View to clip for a camera looking along +z; depth -1 at `nearClip`, 1 at `farClip`.
Mat4 projection(float fovDegrees, float aspect, float nearClip, float farClip);
/// The inverse of an invertible matrix; a singular one comes back unchanged.
Mat4 inverse(const Mat4& m);

/// `p` through `m` to normalised device coordinates; false when it lies behind the eye.
bool toDevice(const Mat4& m, Vec3 p, Vec3& device);

}  // namespace engine::render
