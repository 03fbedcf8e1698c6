// The component lifecycle: created, enabled / disabled, started, frame steps, destroyed.

#include <gmock/gmock.h>

#include <functional>

#include "tests/platform/core/core_fixture.h"

namespace {

using core_test::Probe;
using engine::Object;
using testing::ElementsAre;
using testing::IsEmpty;

// Follows components from creation to destruction and checks which hooks run, how often and in
// which frame. Probes write their hooks into the fixture's shared trace, which tests clear after
// the setup so that only the events under study remain, while FrameNoter stores frame numbers and
// Spawner changes the scene from inside a hook. Creating and enabling happen at once outside a
// scene build, starting waits for the next frame, and destruction waits for the end of a frame.
class CoreLifecycle : public core_test::CoreTest {};

// Notes the frame of its start and of its first frame step.
class FrameNoter : public engine::Component {
 public:
  uint64_t startFrame = 0, firstFrame = 0;
  int starts = 0, frameSteps = 0;
  void onStart() override {
    ++starts;
    startFrame = engine().clock().frameCount();
  }
  void onFrame() override {
    // Only the first step stores its frame number; later ones just count.
    if (frameSteps++ == 0) firstFrame = engine().clock().frameCount();
  }
};

// Runs `action` once from the hook named by `when`.
class Spawner : public engine::Component {
 public:
  enum When { OnStart, OnFrame, OnAfterFrame };
  Spawner(When when, std::function<void(Spawner&)> action)
      : when_(when), action_(std::move(action)) {}
  void onStart() override { fire(OnStart); }
  void onFrame() override { fire(OnFrame); }
  void onAfterFrame() override { fire(OnAfterFrame); }

 private:
  void fire(When w) {
    if (w != when_ || done_) return;
    // Set before the action runs, so it stays a single run even if the action throws or leads back
    // here.
    done_ = true;
    action_(*this);
  }
  When when_;
  std::function<void(Spawner&)> action_;
  bool done_ = false;
};

TEST_F(CoreLifecycle, CreatedOnceWhenItsObjectIsFirstActive) {
  Object& o = make("o");
  // Switched off before the component is added; on an active object the add itself would create
  // and enable it.
  o.setActive(false);
  o.add<Probe>(trace, "p");
  EXPECT_THAT(trace.events, IsEmpty()) << "nothing runs on an object that was never active";
  frames(2);
  EXPECT_THAT(trace.events, IsEmpty());

  o.setActive(true);
  EXPECT_THAT(trace.events, ElementsAre("p.create", "p.enable"));
  o.setActive(false);
  o.setActive(true);
  // Switching the object off and on again repeats enable, but not create.
  EXPECT_EQ(trace.count("p.create"), 1u);
}

TEST_F(CoreLifecycle, EnableAndDisableFollowEveryToggle) {
  Object& parent = make("parent");
  Object& o = make("o", &parent);
  auto& p = o.add<Probe>(trace, "p");
  // Drops the create and enable recorded by the add.
  trace.clear();

  struct Step {
    std::function<void()> toggle;
    std::vector<std::string> expected;
  };
  // The component runs only while its own flag, its object's flag and the parent's flag are all
  // on, and a hook is called only when that combined state changes. The steps build on each other:
  // after the parent goes off, switching the object off changes nothing, and the parent coming
  // back is not enough until the object is on again.
  const Step steps[] = {
      {[&] { p.setEnabled(false); }, {"p.disable"}},
      {[&] { p.setEnabled(false); }, {}},  // no change, no call
      {[&] { o.setActive(false); }, {}},   // already not running
      {[&] { p.setEnabled(true); }, {}},   // enabled, but its object is inactive
      {[&] { o.setActive(true); }, {"p.enable"}},
      {[&] { parent.setActive(false); }, {"p.disable"}},
      {[&] { o.setActive(false); }, {}},
      {[&] { parent.setActive(true); }, {}},  // its own flag still holds it
      {[&] { o.setActive(true); }, {"p.enable"}},
      {[&] { o.setActive(true); }, {}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    trace.clear();
    steps[i].toggle();
    EXPECT_EQ(trace.events, steps[i].expected) << "step " << i;
  }
}

TEST_F(CoreLifecycle, DisabledComponentIsCreatedButNotEnabled) {
  Object& o = make("o");
  o.setActive(false);
  auto& p = o.add<Probe>(trace, "p");
  p.setEnabled(false);
  o.setActive(true);
  // Creation depends on the object being active, not on the component being enabled, so create
  // runs here without enable.
  EXPECT_THAT(trace.events, ElementsAre("p.create"));
  frames(1);
  EXPECT_THAT(trace.events, ElementsAre("p.create")) << "no start or frame step while disabled";
  EXPECT_FALSE(p.running());
}

TEST_F(CoreLifecycle, StartsOnceInTheFrameAfterItBeganRunning) {
  // Starts from a frame number above zero, so a start frame left at its initial 0 cannot pass for
  // a real one.
  frames(3);
  auto& c = make("o").add<FrameNoter>();
  const uint64_t began = engine.clock().frameCount();
  EXPECT_EQ(c.starts, 0);
  frames(1);
  EXPECT_EQ(c.starts, 1);
  // Three frames have passed when the component is added, so it starts and takes its first step in
  // frame 4.
  EXPECT_EQ(c.startFrame, began + 1);
  EXPECT_EQ(c.firstFrame, began + 1);

  // Both ways of stopping and resuming are tried; neither may cause a second start.
  c.setEnabled(false);
  c.setEnabled(true);
  c.object().setActive(false);
  c.object().setActive(true);
  frames(3);
  EXPECT_EQ(c.starts, 1);
}

TEST_F(CoreLifecycle, StartWaitsUntilTheComponentRuns) {
  auto& c = make("o").add<FrameNoter>();
  c.setEnabled(false);
  frames(3);
  EXPECT_EQ(c.starts, 0);
  c.setEnabled(true);
  const uint64_t began = engine.clock().frameCount();
  frames(1);
  EXPECT_EQ(c.starts, 1);
  // The wait counts from the enabling, not from the adding three frames earlier.
  EXPECT_EQ(c.startFrame, began + 1);
}

// Where a component is added during a frame decides nothing: it starts in the next frame.
class CoreLifecycleSpawn : public CoreLifecycle,
                           public testing::WithParamInterface<Spawner::When> {};

TEST_P(CoreLifecycleSpawn, ComponentAddedDuringAFrameStartsInTheNext) {
  FrameNoter* spawned = nullptr;
  uint64_t spawnedIn = 0;
  make("spawner").add<Spawner>(GetParam(), [&](Spawner& s) {
    spawned = &s.engine().createObject("spawned").add<FrameNoter>();
    // Noted inside the hook, because the expected start is relative to the frame that did the
    // adding.
    spawnedIn = s.engine().clock().frameCount();
  });
  frames(1);
  ASSERT_NE(spawned, nullptr);
  // Spawning from onStart is the tightest case: that frame's steps are still to come, yet the
  // newcomer must not join them.
  EXPECT_EQ(spawned->starts, 0) << "started in the frame it was added";
  EXPECT_EQ(spawned->frameSteps, 0);
  frames(1);
  EXPECT_EQ(spawned->starts, 1);
  EXPECT_EQ(spawned->startFrame, spawnedIn + 1);
  EXPECT_EQ(spawned->firstFrame, spawnedIn + 1);
}

std::string hookName(const testing::TestParamInfo<Spawner::When>& param) {
  switch (param.param) {
    case Spawner::OnStart: return "OnStart";
    case Spawner::OnFrame: return "OnFrame";
    case Spawner::OnAfterFrame: return "OnAfterFrame";
  }
  // Reached only by a value outside the enumeration; it gives every path a return value.
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Hooks, CoreLifecycleSpawn,
                         testing::Values(Spawner::OnStart, Spawner::OnFrame, Spawner::OnAfterFrame),
                         hookName);

TEST_F(CoreLifecycle, StepsRunOnlyWhileRunning) {
  Object& o = make("o");
  auto& p = o.add<Probe>(trace, "p");
  // One physics step for each frame, which makes the physics count below predictable.
  engine.clock().setFixedDeltaTime(static_cast<float>(core_test::kSixtieth));
  frames(2);  // the first frame's physics steps run before the probe starts
  EXPECT_EQ(trace.count("p.frame"), 2u);
  EXPECT_EQ(trace.count("p.afterFrame"), 2u);
  EXPECT_EQ(trace.count("p.physics"), 1u);

  for (auto stop : {std::function<void()>([&] { p.setEnabled(false); }),
                    std::function<void()>([&] { o.setActive(false); })}) {
    // Turns both flags on again, since the previous round left one of them off; otherwise the
    // second way of stopping would be tried on a component that was not running.
    p.setEnabled(true);
    o.setActive(true);
    stop();
    trace.clear();
    frames(3);
    EXPECT_EQ(trace.count("p.frame"), 0u);
    EXPECT_EQ(trace.count("p.afterFrame"), 0u);
    EXPECT_EQ(trace.count("p.physics"), 0u);
  }
}

TEST_F(CoreLifecycle, ComponentsStepInTheOrderTheyBeganRunning) {
  auto& a = make("a").add<Probe>(trace, "a");
  make("b").add<Probe>(trace, "b");
  make("c").add<Probe>(trace, "c");
  frames(1);
  // Leaving and coming back puts the component at the end of the order, although its object was
  // created first.
  a.setEnabled(false);
  a.setEnabled(true);  // now runs after b and c
  trace.clear();
  frames(1);
  std::vector<std::string> frameSteps;
  for (const auto& e : trace.events)
    if (e.ends_with(".frame")) frameSteps.push_back(e);
  EXPECT_THAT(frameSteps, ElementsAre("b.frame", "c.frame", "a.frame"));
}

TEST_F(CoreLifecycle, DestroyedOnceAfterBeingDisabled) {
  engine.clock().setFixedDeltaTime(0);  // no physics steps in the trace
  Object& o = make("o");
  auto& p = o.add<Probe>(trace, "p");
  frames(1);
  trace.clear();
  engine.destroy(p);
  // Repeated requests, and then one for the owning object, must still lead to a single disable and
  // destroy.
  engine.destroy(p);
  engine.destroy(o);
  frames(1);
  // The component takes its full frame before it goes, because destruction comes after the
  // after-frame steps.
  EXPECT_THAT(trace.events, ElementsAre("p.frame", "p.afterFrame", "p.disable", "p.destroy"));
  frames(1);
  EXPECT_EQ(trace.count("p.destroy"), 1u);
}

TEST_F(CoreLifecycle, AddedAndDestroyedInOneFrameItNeverStarts) {
  make("spawner").add<Spawner>(Spawner::OnFrame, [&](Spawner& s) {
    Object& o = s.engine().createObject("doomed");
    o.add<Probe>(trace, "doomed");
    // A second component shows the order within one object: both are disabled before either is
    // destroyed.
    o.add<Probe>(trace, "doomed too");
    s.engine().destroy(o);
  });
  make("kept").add<Probe>(trace, "kept");
  frames(3);
  EXPECT_THAT(
      trace.startingWith("doomed"),
      ElementsAre("doomed.create", "doomed.enable", "doomed too.create", "doomed too.enable",
                  "doomed.disable", "doomed too.disable", "doomed.destroy", "doomed too.destroy"));
  // Its object comes after the spawner's, so components appearing and going during the pass must
  // not make it miss a step.
  EXPECT_EQ(trace.count("kept.frame"), 3u);
}

TEST_F(CoreLifecycle, DisabledComponentIsDestroyedWithoutASecondDisable) {
  auto& p = make("o").add<Probe>(trace, "p");
  p.setEnabled(false);
  trace.clear();
  engine.destroy(p.object());
  frames(1);
  // Disable pairs with an earlier enable, and that pair was already closed by hand.
  EXPECT_THAT(trace.events, ElementsAre("p.destroy"));
}

TEST_F(CoreLifecycle, NeverCreatedComponentIsNotDestroyedEither) {
  Object& o = make("o");
  o.setActive(false);
  o.add<Probe>(trace, "p");
  // The component was never created, so there is nothing for onDestroy to undo and no hook runs at
  // all.
  engine.destroy(o);
  frames(1);
  EXPECT_THAT(trace.events, IsEmpty());
}

// Looks up another object of its scene while being created.
class Neighbour : public Probe {
 public:
  Neighbour(core_test::Trace& t, std::string label, std::string other)
      : Probe(t, std::move(label)), other_(std::move(other)) {}
  void onCreate() override {
    Probe::onCreate();
    // The lookup happens during creation, so it succeeds only if the other object exists by then.
    foundOther = engine().find(other_) != nullptr;
  }
  bool foundOther = false;

 private:
  std::string other_;
};

TEST_F(CoreLifecycle, SceneObjectsAreAllCreatedBeforeAnyStarts) {
  Neighbour* first = nullptr;
  engine.registerScene(1, [&](engine::Engine& e) {
    // Looks for the object that is added last, which is the hardest case for the lookup.
    first = &e.createObject("first").add<Neighbour>(trace, "first", "third");
    Object& second = e.createObject("second");
    second.add<Probe>(trace, "second");
    e.createObject("third", &second).add<Probe>(trace, "third");
    // Three components have been added by now, yet their hooks are held back until this function
    // has returned.
    EXPECT_THAT(trace.events, IsEmpty()) << "lifecycle calls wait until the scene is built";
  });
  engine.loadScene(1);
  frames(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->foundOther) << "every object of the scene exists when the first is created";
  // Starting values outside the range of positions, so any event found replaces them.
  long lastCreate = -1, firstStart = static_cast<long>(trace.events.size());
  for (long i = 0; i < static_cast<long>(trace.events.size()); ++i) {
    if (trace.events[static_cast<size_t>(i)].ends_with(".create")) lastCreate = i;
    if (trace.events[static_cast<size_t>(i)].ends_with(".start"))
      firstStart = std::min(firstStart, i);
  }
  // Needed beside the comparison below, which would also hold if nothing had started.
  EXPECT_EQ(trace.count("first.start") + trace.count("second.start") + trace.count("third.start"),
            3u);
  EXPECT_LT(lastCreate, firstStart);
  // Creation follows the hierarchy: roots in order, each one's subtree before the next.
  EXPECT_THAT(trace.startingWith("first.create"), ElementsAre("first.create"));
  // indexOf gives -1 for a missing event, which would pass as the earliest; the check above has
  // shown that first.create happened, so this chain proves the other two as well.
  EXPECT_LT(trace.indexOf("first.create"), trace.indexOf("second.create"));
  EXPECT_LT(trace.indexOf("second.create"), trace.indexOf("third.create"));
}

}  // namespace
