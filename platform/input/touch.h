#pragma once
// Touches on a touch screen, as of the current frame. Updated at the input phase from the
// queued pointer actions while the mobile-platform flag is on (see pointer_input.h).

#include <cstddef>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin lower left
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

/// Touches down in this frame (an ended touch counts in the frame it ended).
int touchCount(Engine& engine);
/// Touch number `index` in order of first contact; a default touch when out of range.
Touch touch(Engine& engine, int index);

}  // namespace engine::input
