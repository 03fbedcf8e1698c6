// Faults inside components: logged with the object's path and the component's class, and
// the frame goes on with the next component.

#include <gmock/gmock.h>

#include "tests/platform/core/core_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Routine;

// Makes components and routines throw at chosen points and checks that the engine logs the fault
// and carries on. Each test announces the error text it expects, builds the failing component next
// to one that counts its steps, drives some frames, and then reads the log capture and the
// counters. The counters prove that the rest of the frame ran, while the log text ties each fault
// to its object, class and hook.
class CoreErrors : public core_test::CoreTest {};

class Thrower : public engine::Component {
 public:
  int frames = 0;
  void onFrame() override {
    // Counted before the throw, so the number of calls is known even though none of them
    // completes.
    ++frames;
    throw std::runtime_error("engine stalled");
  }
};

class Counter : public engine::Component {
 public:
  int frames = 0, afterFrames = 0;
  void onFrame() override { ++frames; }
  void onAfterFrame() override { ++afterFrames; }
};

// Reaches through a reference that may have gone empty.
class Follower : public engine::Component {
 public:
  Ref<Object> target;
  std::string seen;
  // An empty target raises an error at the arrow, so the assignment is skipped and seen keeps its
  // last value.
  void onFrame() override { seen = target->name(); }
};

// Throws from the lifecycle hook named `where`.
class LifecycleThrower : public engine::Component {
 public:
  explicit LifecycleThrower(std::string where) : where_(std::move(where)) {}
  void onCreate() override { maybeThrow("onCreate"); }
  void onEnable() override { maybeThrow("onEnable"); }
  void onStart() override { maybeThrow("onStart"); }
  void onAfterFrame() override { maybeThrow("onAfterFrame"); }
  void onPhysicsStep() override { maybeThrow("onPhysicsStep"); }
  void onDisable() override { maybeThrow("onDisable"); }
  void onDestroy() override { maybeThrow("onDestroy"); }

 private:
  void maybeThrow(const char* hook) {
    // Compares the text, not the pointers, because where_ is a std::string.
    if (where_ == hook) throw std::runtime_error(std::string("failed in ") + hook);
  }
  std::string where_;
};

TEST_F(CoreErrors, AThrowingFrameStepIsLoggedAndTheNextComponentStillRuns) {
  testing_support::expectErrorLine("onFrame: engine stalled");
  Object& ship = make("Ship");
  // Nested under Ship so that the log line has to show the whole path, not just the object's own
  // name.
  Object& engineObj = make("Engine", &ship);
  auto& thrower = engineObj.add<Thrower>();
  auto& counter = make("Other").add<Counter>();
  frames(3);
  EXPECT_EQ(thrower.frames, 3);
  EXPECT_EQ(counter.frames, 3) << "the frame goes on after a failing component";
  EXPECT_EQ(counter.afterFrames, 3);
  // One error for each of the three frames: a failing component is neither silenced nor disabled.
  // The assertion ends the test if this does not hold, since front() below needs a line.
  ASSERT_EQ(logs.errors(), 3u);
  const std::string& line = logs.lines().front().text;
  EXPECT_EQ(logs.lines().front().kind, engine::LogKind::Error);
  EXPECT_THAT(line, testing::HasSubstr("Ship/Engine"));
  EXPECT_THAT(line, testing::HasSubstr("Thrower"));
  EXPECT_THAT(line, testing::HasSubstr("onFrame"));
  EXPECT_THAT(line, testing::HasSubstr("engine stalled"));
}

TEST_F(CoreErrors, AnEmptyReferenceInAFrameStepIsCaughtTheSameWay) {
  testing_support::expectErrorLine("onFrame: reference to a destroyed or missing object");
  Object& target = make("Target");
  auto& follower = make("Follower").add<Follower>();
  follower.target = &target;
  auto& counter = make("Other").add<Counter>();
  frames(1);
  EXPECT_EQ(follower.seen, "Target");
  engine.destroy(target);
  // The target still exists during this frame's steps, so the reference resolves once more and no
  // error is logged; the next frame is the first to find it empty.
  frames(1);  // destroyed at the end of this frame
  EXPECT_EQ(logs.errors(), 0u);
  frames(1);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("Follower"));
  EXPECT_TRUE(logs.contains("reference to a destroyed or missing object"));
  EXPECT_EQ(counter.frames, 3);
}

TEST_F(CoreErrors, ANonStandardThrowIsLoggedToo) {
  testing_support::expectErrorLine("onFrame: unknown error");
  class OddThrower : public engine::Component {
   public:
    // An int has no what() to quote, so the log falls back to a fixed text.
    void onFrame() override { throw 42; }
  };
  make("odd").add<OddThrower>();
  frames(1);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("unknown error"));
  EXPECT_TRUE(logs.contains("OddThrower"));
}

class CoreErrorsHook : public CoreErrors, public testing::WithParamInterface<const char*> {};

TEST_P(CoreErrorsHook, AThrowingLifecycleHookIsLoggedAndTheLifecycleGoesOn) {
  const std::string hook = GetParam();
  testing_support::expectErrorLine(hook + ": failed in " + hook);
  // A physics step as long as a frame, so that onPhysicsStep is reached within the few frames
  // driven here.
  engine.clock().setFixedDeltaTime(static_cast<float>(core_test::kSixtieth));
  Object& o = make("Faulty");
  o.add<LifecycleThrower>(hook);
  auto& counter = make("Other").add<Counter>();
  frames(3);
  // Together with the adding, the frames and the destroy, this toggle takes the component through
  // every hook in the parameter list.
  o.setActive(false);
  o.setActive(true);
  engine.destroy(o);
  frames(1);
  // Only a lower bound, because the number depends on the hook: onStart runs once, while
  // onAfterFrame runs in every frame.
  EXPECT_GE(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("Faulty (") && logs.contains("LifecycleThrower"));
  EXPECT_TRUE(logs.contains(hook + ": failed in " + hook));
  // Three frames plus the one in which the faulty object is destroyed.
  EXPECT_EQ(counter.frames, 4);
}

// onFrame is left out because LifecycleThrower does not override it; other tests here cover it.
INSTANTIATE_TEST_SUITE_P(Hooks, CoreErrorsHook,
                         testing::Values("onCreate", "onEnable", "onStart", "onAfterFrame",
                                         "onPhysicsStep", "onDisable", "onDestroy"));

// What one component does in one per-frame hook: count, throw, or stop itself and throw.
enum class Act { Count, Throw, StopAndThrow };

class HookActor : public engine::Component {
 public:
  HookActor(engine::Hook hook, Act act) : hook_(hook), act_(act) {}
  int calls = 0;
  void onFrame() override { act(engine::Hook::Frame); }
  void onAfterFrame() override { act(engine::Hook::AfterFrame); }
  void onPhysicsStep() override { act(engine::Hook::PhysicsStep); }

 private:
  void act(engine::Hook hook) {
    // Each actor reacts to one hook only, so calls equals the number of passes of that hook which
    // reached it.
    if (hook != hook_) return;
    ++calls;
    if (act_ == Act::Count) return;
    // Stopping first takes the component out of the running ones while the pass is still going,
    // and the throw then comes from a component that has already left.
    if (act_ == Act::StopAndThrow) setEnabled(false);
    throw std::runtime_error("fault in " + object().name());
  }
  engine::Hook hook_;
  Act act_;
};

struct PassCase {
  engine::Hook hook;
  const char* name;
};

// Lets the test framework print the case by its name instead of its raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class CoreErrorsPass : public CoreErrors, public testing::WithParamInterface<PassCase> {};

// Faults next to each other, at the start and the end of a pass, and from a component that
// has just left the list: each is logged once under its own name and the pass goes on.
TEST_P(CoreErrorsPass, EveryFaultOfAPassIsLoggedUnderItsComponentAndTheRestStillRun) {
  const PassCase c = GetParam();
  testing_support::expectErrorLine(std::string(c.name) + ": fault in ");
  engine.clock().setFixedDeltaTime(static_cast<float>(core_test::kQuarter));
  // Neighbouring faults open the row and close it, and the stopping actors have others behind them
  // that must not be skipped when they leave.
  const Act row[] = {Act::Throw, Act::Throw,        Act::Count, Act::StopAndThrow,
                     Act::Count, Act::StopAndThrow, Act::Throw};
  std::vector<HookActor*> actors;
  for (size_t i = 0; i < std::size(row); ++i)
    actors.push_back(&make("A" + std::to_string(i)).add<HookActor>(c.hook, row[i]));
  frames(4, core_test::kQuarter);

  // The counters tell how many passes there were; the physics steps begin a frame late.
  const int passes = actors[2]->calls;
  // Four frames give four passes of the frame hooks but three of physics, as an actor starts only
  // after the first frame's physics.
  ASSERT_GE(passes, 3);
  size_t throws = 0;
  for (size_t i = 0; i < std::size(row); ++i) {
    const std::string name = "A" + std::to_string(i);
    // A stopping actor disables itself in its first call and is not called again.
    const int expected = row[i] == Act::StopAndThrow ? 1 : passes;
    EXPECT_EQ(actors[i]->calls, expected) << name;
    if (row[i] == Act::Count) continue;
    size_t lines = 0;
    for (const auto& line : logs.lines())
      if (line.text.find(name + " (") != std::string::npos &&
          line.text.find(std::string(c.name) + ": fault in " + name) != std::string::npos)
        ++lines;
    // A line counts only if the logged object and the name in the message agree, so a fault
    // reported under a neighbour would be noticed.
    EXPECT_EQ(lines, static_cast<size_t>(expected)) << name;
    throws += static_cast<size_t>(expected);
  }
  // Rules out extra errors. With four passes, three throwing actors give 12 and two stopping ones
  // 2, so 14; with three passes it is 11.
  EXPECT_EQ(logs.errors(), throws);
}

INSTANTIATE_TEST_SUITE_P(Hooks, CoreErrorsPass,
                         testing::Values(PassCase{engine::Hook::Frame, "onFrame"},
                                         PassCase{engine::Hook::AfterFrame, "onAfterFrame"},
                                         PassCase{engine::Hook::PhysicsStep, "onPhysicsStep"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CoreErrors, AComponentFailingToStartStillRuns) {
  testing_support::expectErrorLine("onStart: failed in onStart");
  auto& c = make("o").add<LifecycleThrower>("onStart");
  // On the same object, to show that a failed start does not keep its sibling from stepping; the
  // single error shows that the start is not retried.
  auto& counter = c.object().add<Counter>();
  frames(2);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_EQ(counter.frames, 2);
}

// The routine keeps a reference to step across its wait, so the caller's variable must outlive the
// frames driven.
Routine failing(int& step) {
  step = 1;
  co_await engine::NextFrame{};
  step = 2;
  throw std::runtime_error("routine broke");
}

Routine steady(int& resumes) {
  for (;;) {
    ++resumes;
    co_await engine::NextFrame{};
  }
}

TEST_F(CoreErrors, AnErrorInARoutineIsLoggedAndEndsThatRoutineOnly) {
  testing_support::expectErrorLine("routine: routine broke");
  auto& counter = make("Runner").add<Counter>();
  int step = 0, resumes = 0;
  counter.startRoutine(failing(step));
  counter.startRoutine(steady(resumes));
  frames(1);
  EXPECT_EQ(step, 2);
  ASSERT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("Runner"));
  EXPECT_TRUE(logs.contains("Counter"));
  EXPECT_TRUE(logs.contains("routine broke"));
  frames(3);
  EXPECT_EQ(logs.errors(), 1u) << "the failed routine is not resumed again";
  // One pass runs at once in startRoutine, up to the first wait, and one follows in each of the
  // four frames: 5.
  EXPECT_EQ(resumes, 5);
  EXPECT_EQ(counter.frames, 4);
}

Routine failsAtOnce() {
  throw std::runtime_error("failed before any wait");
  // Never reached, but it makes this function a coroutine. Without it the exception would leave
  // the plain call in the test before startRoutine was entered.
  co_return;
}

TEST_F(CoreErrors, ARoutineFailingBeforeItsFirstWaitIsLogged) {
  testing_support::expectErrorLine("routine: failed before any wait");
  auto& counter = make("Runner").add<Counter>();
  counter.startRoutine(failsAtOnce());
  // Already logged before any frame is driven, since startRoutine runs the routine up to its first
  // wait.
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("failed before any wait"));
  frames(2);
  EXPECT_EQ(logs.errors(), 1u);
}

}  // namespace
