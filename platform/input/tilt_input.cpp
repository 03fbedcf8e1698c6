/*
 * Converts the tilt to an axis value once a frame.
 */
#include "platform/input/tilt_input.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/axes.h"

namespace engine {

void TiltInput::onFrame() {
  const Vec3 t = engine().use<Axes>().tilt();
  const float g = source == Source::X ? t.x : t.y;
  // Gravity's share along an axis grows with the sine: 30 degrees gives 0.5, so a reading of 0.25
  // is half deflection. The lower limit of 1 degree keeps the divisor above zero.
  const float full = std::sin(clamp(fullTiltDegrees, 1.0f, 90.0f) * kDegToRad);
  const float v = clamp(g / full, -1.0f, 1.0f);
  engine().use<Axes>().set(axis, invert ? -v : v);
}

void TiltInput::onDisable() { engine().use<Axes>().set(axis, 0.0f); }

}  // namespace engine
