#pragma once
// The scene's sun: light of `color` × `intensity` shining along its object's forward (+z)
// axis, plus an even ambient light. The first running light is the one drawn.

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

class DirectionalLight : public Component, public Listed<DirectionalLight> {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.35f, 0.38f, 0.45f, 1.0f};
};

}  // namespace engine
