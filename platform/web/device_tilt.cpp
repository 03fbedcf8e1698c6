#include "platform/web/device_tilt.h"

#include <cmath>
#include <numbers>

namespace engine::web {

Vec3 tiltFromOrientation(double betaDegrees, double gammaDegrees, double screenAngleDegrees) {
  auto radians = [](double degrees) {
    return std::isfinite(degrees) ? degrees * std::numbers::pi / 180.0 : 0.0;
  };
  const double beta = radians(betaDegrees), gamma = radians(gammaDegrees);
  const double turn = radians(screenAngleDegrees);
  // Down in the device's frame: the orientation's rotations (Z-X'-Y'') applied to the world's
  // down; the compass heading (alpha) leaves it alone.
  const double x = std::sin(gamma) * std::cos(beta);
  const double y = -std::sin(beta);
  const double z = -std::cos(gamma) * std::cos(beta);
  // The screen turned counter-clockwise by `turn` from the device's natural frame.
  const double sx = x * std::cos(turn) - y * std::sin(turn);
  const double sy = x * std::sin(turn) + y * std::cos(turn);
  return {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(z)};
}

}  // namespace engine::web
