#pragma once
// A device-tilt input: every frame it writes one component of the device tilt (x or y of
// Axes::tilt(), in units of gravity) to an input axis, scaled so that tilting by
// `fullTiltDegrees` gives full deflection and kept within -1..1. Disabling it writes 0.

#include <string>

#include "platform/core/component.h"

namespace engine {

class TiltInput : public Component {
 public:
  enum class Source { X, Y };
  std::string axis = "Horizontal";
  Source source = Source::X;
  float fullTiltDegrees = 30.0f;
  bool invert = false;

  void onFrame() override;
  void onDisable() override;
};

}  // namespace engine
