#pragma once
// A camera: the view from its object along the object's forward (+z) axis, y up. Of the
// cameras that are running, the one with the highest depth draws the frame (the first
// created wins a tie), so hiding a camera object hands the view to the next one.

#include "platform/core/component.h"
#include "platform/core/listed.h"

namespace engine {

class Engine;

class Camera : public Component, public Listed<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units
  float farClip = 2000.0f;
  int depth = 0;
};

/// The camera that draws the frame, or null when none runs.
Camera* activeCamera(const Engine& engine);

}  // namespace engine
