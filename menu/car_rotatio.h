#pragma once
// A steadily spinning model: turns about its own right (x) axis every frame.

#include "platform/core/component.h"

class carRotatio : public engine::Component {
 public:
  float speed = 5.0f;  // degrees per second of scaled time

  void onFrame() override;
};
