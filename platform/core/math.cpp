/*
 * Builds quaternions from an axis and angle, Euler angles or a view direction, turns them back
 * into Euler angles, and measures and blends rotations. Euler angles are composed from three axis
 * turns; the way back, like lookRotation, goes through elements of the rotation matrix.
 * eulerAngles, angleBetween and slerp expect unit quaternions and do not normalise their input.
 */
#include "platform/core/math.h"

namespace engine {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about up gives about (0, 0.707, 0, 0.707).
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // q = yaw * pitch * roll, so roll is applied first.
  return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) *
         angleAxis(d.z, Vec3::forward());
}

Quat Quat::normalized() const {
  const float l = std::sqrt(x * x + y * y + z * z + w * w);
  return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : identity();
}

namespace {
float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here. A tiny negative such as -1e-6 rounds to exactly
  // 360, which the next test takes to 0.
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  // Rotation matrix R = Ry * Rx * Rz; pitch comes from the element m12 = -sin(pitch).
  const float m12 = 2.0f * (y * z - w * x);
  // Rounding can push the value just past 1, where asin gives NaN.
  const float sinPitch = clamp(-m12, -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold all of the remaining turn into yaw.
    const float m01 = 2.0f * (x * y - w * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    // At pitch 90 only yaw minus roll is determined, at -90 only their sum: (90, 30, 10) comes
    // back as (90, 20, 0).
    yaw = std::atan2(sinPitch > 0 ? m01 : -m01, m00);
    roll = 0.0f;
  }
  return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3::forward(), f);  // up parallel to forward
  if (r.lengthSquared() < 1e-12f) r = Vec3::right();
  r = r.normalized();
  const Vec3 u = cross(f, r);
  // Matrix columns are r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // In each branch s is four times the component it yields as 0.25 * s, chosen so that the divisor
  // stays well away from 0. Facing (0, 0, -1) gives the diagonal (-1, 1, -1), so the m11 branch
  // gets s = 4 and the result (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float angleBetween(Quat a, Quat b) {
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; flipping the sign takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For rotations less than about 3.6 degrees apart sin(theta) nears 0, so a normalised linear
  // blend avoids dividing by it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace engine
