/*
 * Eases an object's local pose from where it stands to that of a named state. play() captures the
 * starting pose and resets the clock, onFrame() adds the frame time, and apply() blends the two
 * poses and, at the end of the state, calls play() again for the one that follows.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {

const AnimatorState* Animator::findState(std::string_view name) const {
  // Of several states with one name the first wins. The pointer is into `states`, so it holds only
  // until that vector changes.
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

Object& Animator::moved() const {
  Object* t = target.get();
  return t ? *t : object();
}

void Animator::play(std::string_view name) {
  const AnimatorState* state = findState(name);
  if (!state) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      log::warning(object().path() + " (Animator): no state called \"" + std::string(name) + "\"");
    }
    return;
  }
  current_ = state->name;
  fromPosition_ = moved().transform().localPosition();
  fromRotation_ = moved().transform().localRotation();
  elapsed_ = 0;
  playing_ = true;
  if (state->seconds <= 0) apply(*state, 1.0f);
}

void Animator::onEnable() {
  if (current_.empty() && !defaultState.empty()) play(defaultState);
}

void Animator::apply(const AnimatorState& state, float t) {
  Transform& tr = moved().transform();
  // Smoothstep: doors and cranes start and stop gently.
  const float s = t * t * (3.0f - 2.0f * t);
  // At t = 0.25 the eased s is 0.0625 * 2.5 = 0.156; at t = 0.5 it is 0.5.
  tr.setLocalPosition(lerp(fromPosition_, state.localPosition, s));
  tr.setLocalRotation(slerp(fromRotation_, Quat::euler(state.localEulerAngles), s));
  if (t >= 1.0f) {
    playing_ = false;
    if (!state.next.empty()) play(state.next);
  }
}

void Animator::onFrame() {
  if (!playing_) return;
  // Looked up by name each frame, so a state removed from `states` in mid-play ends the motion and
  // no stale pointer is kept.
  const AnimatorState* state = findState(current_);
  if (!state) {
    playing_ = false;
    return;
  }
  elapsed_ += engine().clock().deltaTime();
  apply(*state, state->seconds > 0 ? clamp01(elapsed_ / state->seconds) : 1.0f);
}

}  // namespace engine
