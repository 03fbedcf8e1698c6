#pragma once
// A slowly turning sky or cloud object: turns about its own up (y) axis every frame.

#include "platform/core/component.h"

class CloudRotation : public engine::Component {
 public:
  float planetSpeedRotation = 3.0f;  // degrees per second of scaled time

  void onFrame() override;
};
