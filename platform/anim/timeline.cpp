/*
 * Runs a set of tracks against one clock that restarts whenever the component is enabled.
 * onEnable() and onFrame() both go through apply(), which works out each live target's state from
 * the play time alone.
 */
#include "platform/anim/timeline.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

void Timeline::onEnable() {
  time_ = 0;
  ended_ = false;
  apply(0);
}

void Timeline::onFrame() {
  if (ended_) return;
  time_ += engine().clock().deltaTime();
  apply(time_);
  if (time_ >= duration) {
    // Set before the handler runs, so a handler that leads back to onEnable() keeps the cleared
    // flag and the replay goes on.
    ended_ = true;
    if (onEnd) onEnd();
  }
}

void Timeline::apply(float t) {
  for (const TimelineTrack& track : tracks) {
    Object* target = track.target.get();
    if (!target) continue;
    if (track.kind == TimelineTrack::Kind::Activate) {
      const bool on = t >= track.start && t < track.end;
      if (target->activeSelf() != on) target->setActive(on);
      continue;
    }
    const float span = track.end - track.start;
    // With start 2 and end 4, t = 3 gives u = 0.5. Before the start u is 0, which holds the target
    // at `from`; an empty or reversed span jumps from 0 to 1 at `start`.
    const float u = span > 0 ? clamp01((t - track.start) / span) : (t >= track.start ? 1.0f : 0.0f);
    const float s = u * u * (3.0f - 2.0f * u);
    target->transform().setLocalPosition(lerp(track.from, track.to, s));
    if (track.rotate)
      target->transform().setLocalEulerAngles(lerp(track.fromEuler, track.toEuler, s));
  }
}

}  // namespace engine
