#include "flight/fader.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Skylane {

void Fader::FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn,
                      float speed, Action onComplete) {
  if (!group.object().activeSelf()) return;
  container.startRoutine(FadeAlpha(group, fadeIn, speed, std::move(onComplete)));
}

namespace {
// Holds the group weakly: a routine made now may start later, after the panel is gone.
engine::Routine fade(engine::Ref<engine::CanvasGroup> group, const engine::Clock& clock,
                     bool fadeIn, float speed, Fader::Action onComplete) {
  double timeLast = clock.realTime();
  const float direction = fadeIn ? speed : -speed;
  for (;;) {
    if (!group) co_return;  // the panel went away: nothing left to fade or complete
    const float alpha = group->alpha;
    if (!(fadeIn ? alpha < 1.0f : alpha > 0.0f)) break;
    const double now = clock.realTime();
    group->alpha = alpha + static_cast<float>(now - timeLast) * direction;
    timeLast = now;
    co_await engine::NextFrame{};
  }
  if (onComplete) onComplete();
}
}  // namespace

engine::Routine Fader::FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed,
                                 Action onComplete) {
  if (!(speed > 0.0f)) {
    // A fade that could never end is refused rather than left running for ever.
    engine::log::error("Fader: a fade needs a speed above 0 (" + group.object().path() + ")");
    return {};
  }
  return fade(engine::Ref<engine::CanvasGroup>(&group), group.engine().clock(), fadeIn, speed,
              std::move(onComplete));
}

}  // namespace Skylane
