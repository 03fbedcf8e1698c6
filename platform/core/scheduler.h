#pragma once
// The engine's scheduler: deferred calls by method name and routines, each owned by a
// component. The engine runs its two passes at their places in the frame:
//   runDueCalls, then resumeDue(false)   with the deferred calls (step 4 in engine.h);
//   resumeDue(true)                      at the end of the frame, after drawing.
// Everything scheduled in a frame runs in a later one, except a routine's start, which runs
// it at once up to its first wait. Deferred calls due together run by due time, then in
// the order they were asked for. Stopped calls and routines are swept by compact() at the
// end of the frame, so the passes never shift a list they are walking.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/methods.h"
#include "platform/core/routine.h"

namespace engine {

class Clock;
class Component;
class Engine;

class Scheduler {
 public:
  /// Reads the time from `clock` and reports errors thrown by calls and routines through
  /// `engine` (with the owner's object and class).
  Scheduler(Engine& engine, const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Deferred calls ------------------------------------------------------------------------
  /// Calls `method` of `owner` in `delay` scaled seconds, then every `interval` seconds
  /// when `interval` is above 0.
  void addCall(Component& owner, const Method& method, float delay, float interval);
  /// Cancels `owner`'s calls of `name`, or all of its calls when `all` is set.
  void cancelCalls(const Component& owner, std::string_view name, bool all);
  bool hasCall(const Component& owner, std::string_view name) const;
  void runDueCalls() {
    if (!calls_.empty()) runDueCallsNow();
  }

  // Routines ------------------------------------------------------------------------------
  /// Takes `routine` over for `owner` and runs it at once up to its first wait.
  void startRoutine(Component& owner, Routine routine);
  /// Resumes the routines whose wait is over: the end-of-frame waits when `endOfFrame` is
  /// set, the NextFrame and WaitSeconds waits otherwise.
  void resumeDue(bool endOfFrame) {
    if (!routines_.empty()) resumeDueNow(endOfFrame);
  }
  /// Stops every routine of `owner`; one that is running now is freed once it suspends.
  void stopRoutines(const Component& owner);

  /// Sweeps out the calls and routines that have ended.
  void compact() {
    if (dirty_) sweep();
  }

 private:
  struct Call {
    Component* owner;
    const Method* method;
    double due;
    float interval;  // < 0: once
    uint64_t order;
    uint64_t frame;  // scheduled in this frame; runs in a later one
    bool dead;
  };
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner;
    WaitKind wait;
    double due;
    uint64_t frame;  // frame of the wait; NextFrame and WaitSeconds resume in a later one
    bool running;
    bool dead;
  };

  // The passes themselves, out of line: a frame with nothing scheduled costs a test each.
  void runDueCallsNow();
  void resumeDueNow(bool endOfFrame);
  void sweep();
  void resume(size_t slot);

  Engine& engine_;
  const Clock& clock_;
  std::vector<Call> calls_;
  std::vector<size_t> dueScratch_;
  uint64_t callOrder_ = 0;
  std::vector<RoutineSlot> routines_;
  bool inEndOfFramePass_ = false;
  bool dirty_ = false;  // something ended since the last compact()
};

}  // namespace engine
