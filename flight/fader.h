#pragma once
// Fades a canvas group's alpha in or out at a constant speed on the real clock, so fades
// run while the game is frozen, and runs an optional completion action once the fade is
// over. The alpha is written unclamped: the last step may overshoot 1 or 0.

#include <functional>

#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"

namespace Skylane {

class Fader : public engine::Component {
 public:
  using Action = std::function<void()>;

  /// Starts the fade as a routine of `container` if `group`'s own object is active (its own
  /// flag, whatever its parents); otherwise does nothing and never runs `onComplete`.
  static void FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn,
                        float speed, Action onComplete);
  /// The fade routine, not yet started; the caller starts it on a component of its own.
  /// `speed` is alpha per second of real time and must be above 0.
  static engine::Routine FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed,
                                   Action onComplete);
};

}  // namespace Skylane
