// Routines: C++20 coroutines owned by a component, with scaled waits, frame waits and
// end-of-frame waits, stopped with their component or its object.

#include <gmock/gmock.h>

#include <deque>

#include "tests/platform/core/core_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using core_test::kQuarter;
using core_test::Probe;
using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using testing::ElementsAre;

// Counters a routine writes live in a base constructed before the engine and destroyed
// after it: the engine's teardown destroys the routines still waiting, locals and all.
class RoutineCounters {
 protected:
  // Each call adds a new counter that starts at 0. The reference stays good when more are added,
  // because a deque does not move its elements when it grows at the end.
  int& counter() { return counters_.emplace_back(0); }
  std::vector<std::string>& notes() { return notes_.emplace_back(); }

 private:
  std::deque<int> counters_;  // stable addresses
  std::deque<std::vector<std::string>> notes_;
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// counters are still there when the engine drops waiting routines and their Alive guards count
// down.
class CoreRoutines : protected RoutineCounters, public core_test::CoreTest {};

/// Counts how many of its kind are alive: a routine's locals die with its frame.
struct Alive {
  explicit Alive(int& n) : count(&n) { ++*count; }
  // A copy would count down without having counted up, so copying is ruled out.
  Alive(const Alive&) = delete;
  ~Alive() { --*count; }
  int* count;
};

class Host : public engine::Component {
 public:
  std::span<const engine::Method> methods() const override {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr engine::Method list[] = {engine::method<&Host::Blink>("Blink"),
                                              engine::method<&Host::Plain>("Plain")};
    return list;
  }
  int blinks = 0;
  // Counts before each wait, so the start alone gives one blink and each later frame adds one.
  Routine Blink() {
    for (;;) {
      ++blinks;
      co_await NextFrame{};
    }
  }
  void Plain() {}
};

class CoreRoutinesOn : public CoreRoutines {
 protected:
  // Set up after the bases, so the engine that make needs already exists.
  Host& host = make("Host").add<Host>();
};

// Each step is numbered; `step` tells how far the routine got.
Routine waitSecondsThenMark(int& step, float seconds) {
  step = 1;
  co_await WaitSeconds{seconds};
  step = 2;
}

// The start counts as the first resumption, so n frames later resumes is 1 + n. The guard is built
// only when the body begins, so alive stays 0 for a routine that was never started.
Routine countFrames(int& resumes, int& alive) {
  Alive guard(alive);
  for (;;) {
    ++resumes;
    co_await NextFrame{};
  }
}

TEST_F(CoreRoutinesOn, NotStartedUntilStartedOnAComponent) {
  int& step = counter();
  Routine r = waitSecondsThenMark(step, 0.25f);
  frames(3, kQuarter);
  EXPECT_EQ(step, 0) << "a created routine waits to be started";
  // The routine is handed over by move; from here on the component decides how long it lives.
  host.startRoutine(std::move(r));
  EXPECT_EQ(step, 1) << "starting runs it at once up to its first wait";
  frames(1, kQuarter);
  EXPECT_EQ(step, 2);
}

TEST_F(CoreRoutinesOn, AnUnstartedRoutineThatIsDroppedFreesItsFrame) {
  int& resumes = counter();
  int& alive = counter();
  {
    Routine r = countFrames(resumes, alive);
    // Ownership passes to moved and leaves r empty, so the frame is freed once, at the end of the
    // block.
    Routine moved = std::move(r);
    EXPECT_FALSE(r.valid());
    EXPECT_TRUE(moved.valid());
  }
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(alive, 0);
}

TEST_F(CoreRoutinesOn, WaitSecondsRunsInScaledTime) {
  int& step = counter();
  host.startRoutine(waitSecondsThenMark(step, 1.0f));
  // The one-second wait takes four frames of kQuarter, so after three it must still be waiting.
  frames(3, kQuarter);
  EXPECT_EQ(step, 1);
  frames(1, kQuarter);
  EXPECT_EQ(step, 2);

  // At half speed each frame counts for half as much, so the same wait takes eight frames and
  // seven are not enough.
  engine.setTimeScale(0.5f);
  host.startRoutine(waitSecondsThenMark(step, 1.0f));
  frames(7, kQuarter);
  EXPECT_EQ(step, 1);
  frames(1, kQuarter);
  EXPECT_EQ(step, 2);
}

TEST_F(CoreRoutinesOn, WaitSecondsStandsStillAtTimeScaleZero) {
  int& step = counter();
  host.startRoutine(waitSecondsThenMark(step, 0.5f));
  engine.setTimeScale(0);
  // However many frames pass, none of the wait is used up: two more at normal speed are still
  // needed for the half second.
  frames(200, kQuarter);
  EXPECT_EQ(step, 1);
  engine.setTimeScale(1);
  frames(2, kQuarter);
  EXPECT_EQ(step, 2);
}

TEST_F(CoreRoutinesOn, ZeroSecondWaitResumesInTheNextFrame) {
  int& step = counter();
  frames(1);
  // Even a wait of zero suspends the routine, so step is 1 after the start and 2 only a frame
  // later.
  host.startRoutine(waitSecondsThenMark(step, 0));
  EXPECT_EQ(step, 1);
  frames(1);
  EXPECT_EQ(step, 2);
}

TEST_F(CoreRoutinesOn, NextFrameResumesOncePerFrameEvenWhenFrozen) {
  int& resumes = counter();
  int& alive = counter();
  host.startRoutine(countFrames(resumes, alive));
  EXPECT_EQ(resumes, 1);
  frames(5);
  // One run at the start and five frames make 6. The two frozen frames add two more, since this
  // wait counts frames and not time.
  EXPECT_EQ(resumes, 6);
  engine.setTimeScale(0);
  frames(2);
  EXPECT_EQ(resumes, 8);
}

// Notes, in one trace, its after-frame step and the resumptions of its routine.
class EndOfFrameWatcher : public Probe {
 public:
  using Probe::Probe;
  void onFrame() override {
    // Called first so that the frame is noted before the routine begins, as the expected trace has
    // it.
    Probe::onFrame();
    // Without this flag the second frame would start another routine and add its lines to the
    // trace.
    if (!started_) {
      started_ = true;
      startRoutine(waitForTheEnd());
    }
  }
  Routine waitForTheEnd() {
    record("routine.begin");
    co_await EndOfFrame{};
    record("routine.endOfFrame@" + std::to_string(engine().clock().frameCount()));
    co_await EndOfFrame{};  // asked during the end of a frame: the end of the next one
    record("routine.endOfFrame@" + std::to_string(engine().clock().frameCount()));
  }

 private:
  bool started_ = false;
  // Writes to the same trace as the Probe callbacks with the same label in front, so one search
  // for "w." gives both in the order they happened.
  void record(const std::string& what) { trace().add(label() + "." + what); }
};

TEST_F(CoreRoutinesOn, EndOfFrameResumesAfterTheAfterFrameStepOfTheSameFrame) {
  engine.clock().setFixedDeltaTime(0);  // no physics steps in the trace
  make("w").add<EndOfFrameWatcher>(trace, "w");
  frames(2);
  EXPECT_THAT(
      trace.startingWith("w."),
      ElementsAre("w.create", "w.enable", "w.start", "w.frame", "w.routine.begin", "w.afterFrame",
                  "w.routine.endOfFrame@1", "w.frame", "w.afterFrame", "w.routine.endOfFrame@2"));
}

TEST_F(CoreRoutinesOn, StopAllRoutinesEndsThemWithoutRunningFurther) {
  int& resumes = counter();
  int& alive = counter();
  int& step = counter();
  host.startRoutine(countFrames(resumes, alive));
  host.startRoutine(waitSecondsThenMark(step, 0.5f));
  frames(1, kQuarter);
  host.stopAllRoutines();
  // Checked before any further frame, so the stop itself must destroy the locals.
  EXPECT_EQ(alive, 0) << "a stopped routine's locals are gone at once";
  frames(4, kQuarter);
  // Once at the start and once in the single frame before the stop. The half-second wait was only
  // half over, so step stays at 1.
  EXPECT_EQ(resumes, 2);
  EXPECT_EQ(step, 1);
}

TEST_F(CoreRoutinesOn, StoppingOneComponentsRoutinesLeavesOthers) {
  auto& other = make("Other").add<Host>();
  int& mine = counter();
  int& theirs = counter();
  int& alive = counter();
  host.startRoutine(countFrames(mine, alive));
  other.startRoutine(countFrames(theirs, alive));
  host.stopAllRoutines();
  frames(3);
  EXPECT_EQ(mine, 1);
  // The start and three frames make 4, while the stopped one keeps the 1 from its start.
  EXPECT_EQ(theirs, 4);
  EXPECT_EQ(alive, 1);
}

TEST_F(CoreRoutinesOn, RoutineEndsWhenItsComponentIsDestroyed) {
  int& resumes = counter();
  int& alive = counter();
  host.startRoutine(countFrames(resumes, alive));
  engine.destroy(host);
  frames(1);
  EXPECT_EQ(alive, 0);
  // Read after the frame that removes the component, so the test does not fix whether the routine
  // still had a turn in it, only that none follows.
  const int atDestroy = resumes;
  frames(3);
  EXPECT_EQ(resumes, atDestroy);
}

TEST_F(CoreRoutinesOn, RoutineEndsWhenItsObjectIsDestroyed) {
  int& resumes = counter();
  int& alive = counter();
  // The routine sits on a child, so it must end through the destruction of the parent.
  make("child", &host.object()).add<Host>().startRoutine(countFrames(resumes, alive));
  engine.destroy(host.object());
  frames(3);
  EXPECT_EQ(alive, 0);
  // Once at the start and once in the frame at whose end the object goes.
  EXPECT_EQ(resumes, 2);
}

TEST_F(CoreRoutinesOn, RoutineEndsWhenItsObjectIsDeactivated) {
  int& resumes = counter();
  int& alive = counter();
  auto& child = make("child", &host.object()).add<Host>();
  child.startRoutine(countFrames(resumes, alive));
  frames(1);
  host.object().setActive(false);  // deactivates the child through its parent
  // The routine is ended at once, not at the end of the frame, and activating the object again
  // does not bring it back.
  EXPECT_EQ(alive, 0);
  host.object().setActive(true);
  frames(3);
  EXPECT_EQ(resumes, 2) << "a deactivated routine does not come back";
}

TEST_F(CoreRoutinesOn, DisablingTheComponentAloneKeepsItsRoutines) {
  int& resumes = counter();
  int& alive = counter();
  host.startRoutine(countFrames(resumes, alive));
  host.setEnabled(false);
  frames(2);
  // The start and two frames make 3: a disabled component on an active object still drives its
  // routines.
  EXPECT_EQ(resumes, 3);
}

TEST_F(CoreRoutinesOn, StartingOnAnInactiveObjectLogsAndDropsTheRoutine) {
  testing_support::expectErrorLine("cannot start a routine on an inactive or destroyed object");
  int& resumes = counter();
  int& alive = counter();
  host.object().setActive(false);
  // The routine is dropped before its body begins, which is why neither counter moves.
  host.startRoutine(countFrames(resumes, alive));
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("Host"));
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(alive, 0);
}

// A routine that stops every routine of its component, itself included.
Routine stopper(Host& host, int& step, int& alive) {
  Alive guard(alive);
  step = 1;
  co_await NextFrame{};
  step = 2;
  // The routine is running while it is stopped, so its own frame cannot go yet. It carries on to
  // the next wait and is destroyed there.
  host.stopAllRoutines();
  co_await NextFrame{};
  step = 3;  // never reached
}

TEST_F(CoreRoutinesOn, ARoutineCanStopItsOwnRoutines) {
  int& step = counter();
  int& alive = counter();
  int& resumes = counter();
  // Started first, so it has its turn before the stopper in each frame; the count of 2 below
  // depends on this order.
  host.startRoutine(countFrames(resumes, alive));
  host.startRoutine(stopper(host, step, alive));
  frames(1);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(alive, 0) << "both routines are gone once the stopper suspends";
  frames(3);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(resumes, 2) << "it had its turn that frame before the stopper ran, and no other";
  // The component can start new routines afterwards.
  host.startRoutine(countFrames(resumes, alive));
  frames(1);
  EXPECT_EQ(alive, 1);
}

Routine starter(Host& host, int& inner, int& alive, std::vector<std::string>& order) {
  order.push_back("outer before");
  host.startRoutine(countFrames(inner, alive));  // runs at once up to its first wait
  // The inner count is already 1 here, so the inner routine ran inside the call and was not queued
  // for later.
  order.push_back("outer after, inner " + std::to_string(inner));
  co_await NextFrame{};
  order.push_back("outer resumed");
}

TEST_F(CoreRoutinesOn, ARoutineStartedByARoutineRunsAtOnce) {
  int& inner = counter();
  int& alive = counter();
  auto& order = notes();
  host.startRoutine(starter(host, inner, alive, order));
  EXPECT_THAT(order, ElementsAre("outer before", "outer after, inner 1"));
  frames(1);
  EXPECT_EQ(order.back(), "outer resumed");
  // The inner routine has its start and one frame, even though another routine started it.
  EXPECT_EQ(inner, 2);
}

TEST_F(CoreRoutinesOn, StartedByName) {
  testing_support::expectErrorLine("no routine called Missing");
  testing_support::expectErrorLine("no routine called Plain");
  // The explicit string_view picks the overload that looks the name up in the list methods()
  // returns.
  EXPECT_TRUE(host.startRoutine(std::string_view("Blink")));
  EXPECT_EQ(host.blinks, 1);
  frames(2);
  EXPECT_EQ(host.blinks, 3);

  EXPECT_FALSE(host.startRoutine(std::string_view("Missing")));
  // Plain is in that list but does not return a Routine, so it fails with the same error as an
  // unknown name.
  EXPECT_FALSE(host.startRoutine(std::string_view("Plain"))) << "a plain method is no routine";
  EXPECT_EQ(logs.errors(), 2u);
  EXPECT_TRUE(logs.contains("Missing"));
}

}  // namespace
