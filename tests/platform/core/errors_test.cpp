// Faults inside components: logged with the object's path and the component's class, and
// the frame goes on with the next component.

#include <gmock/gmock.h>

#include "tests/platform/core/core_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Routine;

class CoreErrors : public core_test::CoreTest {};

class Thrower : public engine::Component {
 public:
  int frames = 0;
  void onFrame() override {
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
    if (where_ == hook) throw std::runtime_error(std::string("failed in ") + hook);
  }
  std::string where_;
};

TEST_F(CoreErrors, AThrowingFrameStepIsLoggedAndTheNextComponentStillRuns) {
  testing_support::expectErrorLine("onFrame: engine stalled");
  Object& ship = make("Ship");
  Object& engineObj = make("Engine", &ship);
  auto& thrower = engineObj.add<Thrower>();
  auto& counter = make("Other").add<Counter>();
  frames(3);
  EXPECT_EQ(thrower.frames, 3);
  EXPECT_EQ(counter.frames, 3) << "the frame goes on after a failing component";
  EXPECT_EQ(counter.afterFrames, 3);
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
  engine.clock().setFixedDeltaTime(static_cast<float>(core_test::kSixtieth));
  Object& o = make("Faulty");
  o.add<LifecycleThrower>(hook);
  auto& counter = make("Other").add<Counter>();
  frames(3);
  o.setActive(false);
  o.setActive(true);
  engine.destroy(o);
  frames(1);
  EXPECT_GE(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("Faulty (") && logs.contains("LifecycleThrower"));
  EXPECT_TRUE(logs.contains(hook + ": failed in " + hook));
  EXPECT_EQ(counter.frames, 4);
}

INSTANTIATE_TEST_SUITE_P(Hooks, CoreErrorsHook,
                         testing::Values("onCreate", "onEnable", "onStart", "onAfterFrame",
                                         "onPhysicsStep", "onDisable", "onDestroy"));

TEST_F(CoreErrors, AComponentFailingToStartStillRuns) {
  testing_support::expectErrorLine("onStart: failed in onStart");
  auto& c = make("o").add<LifecycleThrower>("onStart");
  auto& counter = c.object().add<Counter>();
  frames(2);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_EQ(counter.frames, 2);
}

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
  EXPECT_EQ(resumes, 5);
  EXPECT_EQ(counter.frames, 4);
}

Routine failsAtOnce() {
  throw std::runtime_error("failed before any wait");
  co_return;
}

TEST_F(CoreErrors, ARoutineFailingBeforeItsFirstWaitIsLogged) {
  testing_support::expectErrorLine("routine: failed before any wait");
  auto& counter = make("Runner").add<Counter>();
  counter.startRoutine(failsAtOnce());
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("failed before any wait"));
  frames(2);
  EXPECT_EQ(logs.errors(), 1u);
}

}  // namespace
