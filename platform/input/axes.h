#pragma once
// Virtual input axes: named float values ("Horizontal", "Vertical", "Mouse X", ...) that
// on-screen controls, tilt inputs, the scenario driver and tests write, and that components
// read. Next to them lives the device tilt. Both are class-wide: one set per process, kept
// across scenes; reset() puts everything back to the start values (every axis 0, tilt 0),
// which test fixtures use.

#include <string_view>

#include "platform/core/math.h"

namespace engine {

class Axes {
 public:
  /// The axis value; 0 for an axis nobody has written.
  static float get(std::string_view name);
  /// Writes an axis. A value that is not finite is refused with an error line.
  static void set(std::string_view name, float value);

  /// Device tilt as an acceleration in units of gravity: x towards the right edge of the
  /// screen, y towards its top, z out of it. 0 on every axis until a tilt input writes it.
  static Vec3 tilt();
  static void setTilt(Vec3 acceleration);

  /// Every axis back to 0 and the tilt back to 0.
  static void reset();
};

}  // namespace engine
