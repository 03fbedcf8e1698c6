#pragma once
#include "platform/core/math.h"

namespace engine {

/// A press, drag or release of a touch or the mouse, in screen pixels.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;  // movement since the previous event of this pointer
};

}  // namespace engine
