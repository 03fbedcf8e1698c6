#pragma once
// The look of a scene's surroundings: a sky that blends from `skyHorizon` to `skyTop`, and
// fog that fades what is drawn into `fogColor` between fogStart and fogEnd world units from
// the camera. One per scene; the first running one is used.

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

class Environment : public Component, public Listed<Environment> {
 public:
  Color skyTop{0.30f, 0.52f, 0.85f, 1.0f};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 150.0f;
  float fogEnd = 900.0f;
};

}  // namespace engine
