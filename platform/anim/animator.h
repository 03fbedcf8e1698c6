#pragma once
// An animator: named states, each a pose (local position and Euler angles) that its target
// object moves to over the state's length in scaled time, from wherever it stood when the
// state began. A state may name a `next` state that follows when it ends, so two states can
// loop. play() starts a state by name; an unknown name is logged once per name and changes
// nothing. The component's enabled flag switches the animation on and off: a disabled
// animator moves nothing, and on enabling it plays `defaultState` unless a state is set.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

struct AnimatorState {
  std::string name;
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees
  float seconds = 0.5f;   // 0 or less: the pose is taken at once
  std::string next;       // state that follows when this one ends; empty: stay
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  /// The object moved; empty: the animator's own object.
  Ref<Object> target;
  /// Played when the animator starts running with no state set; empty: none.
  std::string defaultState;

  /// Starts the state called `name` from the target's current pose.
  void play(std::string_view name);
  /// The state playing or last played; empty before any.
  const std::string& currentState() const { return current_; }
  /// Whether the current state is still moving its target.
  bool isPlaying() const { return playing_; }
  const AnimatorState* findState(std::string_view name) const;

  void onEnable() override;
  void onFrame() override;

 private:
  Object& moved() const;
  void apply(const AnimatorState& state, float t);

  std::string current_;
  std::vector<std::string> warned_;
  Vec3 fromPosition_;
  Quat fromRotation_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine
