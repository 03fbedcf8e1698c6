#include "platform/core/scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace engine {

Scheduler::Scheduler(Engine& engine, const Clock& clock) : engine_(engine), clock_(clock) {
  calls_.reserve(64);
  dueScratch_.reserve(64);
  routines_.reserve(64);
}

Scheduler::~Scheduler() {
  // Owners stop their routines as they are destroyed; this frees any the engine left.
  for (RoutineSlot& s : routines_)
    if (s.handle && !s.running) s.handle.destroy();
}

// Deferred calls ---------------------------------------------------------------------------

void Scheduler::addCall(Component& owner, const Method& method, float delay, float interval) {
  calls_.push_back(Call{&owner, &method, clock_.time() + static_cast<double>(delay), interval,
                        callOrder_++, clock_.frameCount(), false});
}

void Scheduler::cancelCalls(const Component& owner, std::string_view name, bool all) {
  for (auto& call : calls_) {
    if (call.dead || call.owner != &owner || (!all && call.method->name != name)) continue;
    call.dead = true;
    dirty_ = true;
  }
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.dead && call.owner == &owner && call.method->name == name;
  });
}

void Scheduler::runDueCallsNow() {
  const double now = clock_.time();
  const uint64_t frame = clock_.frameCount();
  dueScratch_.clear();
  for (size_t i = 0; i < calls_.size(); ++i) {
    const auto& call = calls_[i];
    if (!call.dead && call.frame < frame && now >= call.due) dueScratch_.push_back(i);
  }
  if (dueScratch_.empty()) return;
  std::sort(dueScratch_.begin(), dueScratch_.end(), [&](size_t a, size_t b) {
    const auto &x = calls_[a], &y = calls_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (size_t i : dueScratch_) {
    // The vector may grow while calls run; index it afresh each time.
    if (calls_[i].dead) continue;
    Component* owner = calls_[i].owner;
    const Method* m = calls_[i].method;
    if (calls_[i].interval > 0) {
      // At most one call a frame: ticks missed by a frame longer than the interval are
      // dropped, so no backlog goes on running once the time scale is 0.
      Call& call = calls_[i];
      call.due += static_cast<double>(call.interval);
      if (call.due <= now) call.due = now + static_cast<double>(call.interval);
    } else {
      calls_[i].dead = true;
      dirty_ = true;
    }
    engine_.guarded(*owner, m->name.data(), [&] { m->call(*owner); });
  }
}

// Routines ---------------------------------------------------------------------------------

void Scheduler::startRoutine(Component& owner, Routine routine) {
  routines_.push_back(RoutineSlot{routine.release(), &owner, WaitKind::None, 0, 0, false, false});
  resume(routines_.size() - 1);
}

void Scheduler::resume(size_t slot) {
  Routine::Handle h = routines_[slot].handle;
  Component* owner = routines_[slot].owner;
  h.promise().wait = WaitKind::None;
  routines_[slot].running = true;
  h.resume();
  // The routine may have started others (the vector may have moved) or stopped itself.
  RoutineSlot& s = routines_[slot];
  s.running = false;
  if (h.promise().error) {
    engine_.reportError(*owner, "routine", h.promise().error);
    s.dead = true;
  }
  if (s.dead || h.done()) {
    h.destroy();
    s.handle = {};
    s.dead = true;
    dirty_ = true;
    return;
  }
  s.wait = h.promise().wait;
  s.due = clock_.time() + static_cast<double>(h.promise().seconds);
  // A wait for the end of the frame made during the end-of-frame pass means the next one.
  s.frame = clock_.frameCount() + (s.wait == WaitKind::EndOfFrame && inEndOfFramePass_ ? 1 : 0);
}

void Scheduler::resumeDueNow(bool endOfFrame) {
  inEndOfFramePass_ = endOfFrame;
  // Routines started by the ones resumed here wait for a later pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    const RoutineSlot& s = routines_[i];
    if (s.dead) continue;
    bool due = false;
    if (endOfFrame) {
      due = s.wait == WaitKind::EndOfFrame && s.frame <= clock_.frameCount();
    } else if (s.frame < clock_.frameCount()) {
      due =
          s.wait == WaitKind::NextFrame || (s.wait == WaitKind::Seconds && clock_.time() >= s.due);
    }
    if (due) resume(i);
  }
  inEndOfFramePass_ = false;
}

void Scheduler::stopRoutines(const Component& owner) {
  for (auto& s : routines_) {
    if (s.dead || s.owner != &owner) continue;
    s.dead = true;
    dirty_ = true;
    if (!s.running) {  // a running one is destroyed once it suspends
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scheduler::sweep() {
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead && !s.running; });
  dirty_ = false;
}

}  // namespace engine
