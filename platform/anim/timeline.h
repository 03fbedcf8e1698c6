#pragma once
// A timeline: a sequence that plays while its object is shown. Showing the object starts it
// from the beginning; each frame it advances by the scaled frame time and drives its tracks:
//   Move      eases the target's local position (and, when set, its Euler angles) from
//             `from` to `to` between `start` and `end` seconds, holding the end pose after;
//   Activate  shows the target from `start` until `end` seconds and hides it outside.
// When the play reaches `duration` the end signal runs once: the handler the scene bound to
// it (a mission rule such as the end of the loading sequence). Hiding the object stops the
// play; showing it again replays it.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

struct TimelineTrack {
  enum class Kind { Move, Activate };
  Kind kind = Kind::Move;
  Ref<Object> target;
  float start = 0, end = 1;  // seconds into the play
  Vec3 from, to;             // local positions (Move)
  bool rotate = false;       // Move: also turn from fromEuler to toEuler
  Vec3 fromEuler, toEuler;   // degrees
};

class Timeline : public Component {
 public:
  std::vector<TimelineTrack> tracks;
  float duration = 1;  // seconds of scaled time
  /// The end signal's handler; may be empty.
  std::function<void()> onEnd;

  /// Seconds played since the object was last shown.
  float time() const { return time_; }
  bool finished() const { return ended_; }

  void onEnable() override;
  void onFrame() override;

 private:
  void apply(float t);

  float time_ = 0;
  bool ended_ = false;
};

}  // namespace engine
