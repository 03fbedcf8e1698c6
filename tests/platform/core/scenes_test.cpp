// Scenes by build index: synchronous loads between and within frames, the held-back
// asynchronous load, and bad indices.

#include <gmock/gmock.h>

#include <functional>

#include "tests/platform/core/core_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using core_test::Probe;
using engine::Object;
using engine::Ref;
using engine::SceneLoad;

// Three scenes, each one object named after it ("Scene0" ...) carrying a probe.
class CoreScenes : public core_test::CoreTest {
 protected:
  CoreScenes() {
    // Each builder runs when its scene is loaded, long after this loop has ended, so it copies
    // `i`. It reaches `trace` through the fixture, which therefore has to outlive the loads.
    for (int i = 0; i < 3; ++i)
      engine.registerScene(i, [this, i](engine::Engine& e) {
        // The object and its probe share this name, so the events of scene 1 read "Scene1.create",
        // "Scene1.start" and so on.
        const std::string name = "Scene" + std::to_string(i);
        e.createObject(name).add<Probe>(trace, name);
      });
  }
};

// Runs `action` from its frame step once, then notes the scene during its after-frame step.
class SceneChanger : public engine::Component {
 public:
  std::function<void(SceneChanger&)> action;
  // Starts at -2 because -1 is what activeScene() gives when no scene was loaded, so a step that
  // has not run can't be mistaken for a real reading.
  int sceneAfterFrame = -2;
  void onFrame() override {
    // The exchange empties the member before the call, so the action can't run again next frame,
    // and the callable lives in a temporary until the call returns.
    if (action) std::exchange(action, nullptr)(*this);
  }
  void onAfterFrame() override { sceneAfterFrame = engine().activeScene(); }
};

TEST_F(CoreScenes, NoSceneBeforeTheFirstLoad) {
  EXPECT_EQ(engine.activeScene(), -1);
  // Indices 0 to 2 are registered, so 2 is the last valid one and 3 the first past the end.
  EXPECT_TRUE(engine.hasScene(2));
  EXPECT_FALSE(engine.hasScene(3));
}

TEST_F(CoreScenes, LoadBetweenFramesReplacesTheSceneAtOnce) {
  engine.loadScene(0);
  EXPECT_EQ(engine.activeScene(), 0);
  // A Ref rather than a plain pointer, because the object is destroyed below and the test still
  // has to ask whether it is there.
  Ref<Object> old = engine.find("Scene0");
  ASSERT_TRUE(old);
  Ref<Object> loose = &make("loose");
  frames(1);

  // Drops the events of loading and running scene 0, so the exact list below holds those of the
  // change alone.
  trace.clear();
  engine.loadScene(1);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_FALSE(old) << "an object of the old scene reads empty";
  EXPECT_FALSE(loose) << "so does any object not kept across scenes";
  ASSERT_NE(engine.find("Scene1"), nullptr);
  // Two objects existed before the change; the single one left is "Scene1".
  EXPECT_EQ(engine.objectCount(), 1u);
  // The old scene went first; the new one is created and enabled, and starts next frame.
  EXPECT_THAT(trace.events, testing::ElementsAre("Scene0.disable", "Scene0.destroy",
                                                 "Scene1.create", "Scene1.enable"));
  // Starting belongs to the frame step, not to the load, so the count reaches 1 here.
  frames(1);
  EXPECT_EQ(trace.count("Scene1.start"), 1u);
}

// Two loads with no frame between them: scene 0 gets its create and destroy but no start, since
// starting waits for a frame.
TEST_F(CoreScenes, ASceneReplacedBeforeItsFirstFrameNeverStarts) {
  engine.loadScene(0);
  engine.loadScene(1);
  frames(1);
  EXPECT_EQ(trace.count("Scene0.create"), 1u);
  EXPECT_EQ(trace.count("Scene0.destroy"), 1u);
  EXPECT_EQ(trace.count("Scene0.start"), 0u);
  EXPECT_EQ(trace.count("Scene1.start"), 1u);
  EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(CoreScenes, ReloadingTheActiveSceneBuildsItAfresh) {
  engine.loadScene(0);
  Ref<Object> first = engine.find("Scene0");
  engine.loadScene(0);
  EXPECT_FALSE(first);
  EXPECT_NE(engine.find("Scene0"), nullptr);
  // One create for each load: asking for the index that is already active is not skipped.
  EXPECT_EQ(trace.count("Scene0.create"), 2u);
}

TEST_F(CoreScenes, LoadDuringAFrameHappensAtItsEnd) {
  engine.loadScene(0);
  auto& changer = engine.find("Scene0")->add<SceneChanger>();
  // The changer sits on an object of scene 0 and goes with it, so after the frame only this Ref
  // may be used, not the reference.
  Ref<SceneChanger> changerRef = &changer;
  changer.action = [](SceneChanger& c) { c.engine().loadScene(2); };
  frames(1);
  EXPECT_EQ(engine.activeScene(), 2);
  EXPECT_FALSE(changerRef);
  EXPECT_EQ(engine.find("Scene0"), nullptr);
  EXPECT_NE(engine.find("Scene2"), nullptr);
  // The old scene finished its frame: its after-frame step ran before the change.
  EXPECT_EQ(trace.count("Scene0.afterFrame"), 1u);
  // Order matters as well as count: building scene 2 before the old after-frame step would still
  // leave a count of 1.
  EXPECT_LT(trace.indexOf("Scene0.afterFrame"), trace.indexOf("Scene2.create"));
}

TEST_F(CoreScenes, TheSceneDuringTheFrameOfALoadIsStillTheOldOne) {
  engine.loadScene(0);
  auto& changer = make("watcher").add<SceneChanger>();
  // The changer has to outlive the load, as its field is read through a plain reference after
  // scene 0 is gone.
  engine.keepAcrossScenes(changer.object());
  changer.action = [](SceneChanger& c) { c.engine().loadScene(1); };
  frames(1);
  // The load was asked for in the frame step, yet the after-frame step of the same frame still
  // reads 0. The index has changed by the time frames(1) returns.
  EXPECT_EQ(changer.sceneAfterFrame, 0);
  EXPECT_EQ(engine.activeScene(), 1);
  frames(1);
  EXPECT_EQ(changer.sceneAfterFrame, 1);
}

TEST_F(CoreScenes, UnknownIndexLogsAnErrorAndKeepsTheScene) {
  testing_support::expectErrorLine("There is no scene with build index 7");
  testing_support::expectErrorLine("There is no scene with build index -1");
  engine.loadScene(0);
  Ref<Object> current = engine.find("Scene0");
  engine.loadScene(7);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("build index 7"));
  // A bad index gives a null load, so callers must check the result before using it.
  EXPECT_EQ(engine.loadSceneAsync(-1), nullptr);
  EXPECT_EQ(logs.errors(), 2u);
  // Gives a load queued by mistake time to show itself before the scene is checked.
  frames(3);
  EXPECT_EQ(engine.activeScene(), 0);
  EXPECT_TRUE(current);
}

TEST_F(CoreScenes, ABuilderThatThrowsIsLoggedAndWhatItBuiltStays) {
  testing_support::expectErrorLine("Building scene 5 failed: builder broke");
  // The object is made before the throw, so the test can tell a half-built scene from one that was
  // rolled back.
  engine.registerScene(5, [this](engine::Engine& e) {
    e.createObject("Partial").add<Probe>(trace, "partial");
    throw std::runtime_error("builder broke");
  });
  engine.loadScene(5);
  EXPECT_EQ(logs.errors(), 1u);
  EXPECT_TRUE(logs.contains("builder broke"));
  // The index counts as active even though its builder failed halfway.
  EXPECT_EQ(engine.activeScene(), 5);
  EXPECT_NE(engine.find("Partial"), nullptr);
  EXPECT_EQ(trace.count("partial.create"), 1u);
}

// A component that loads another scene as soon as it is created.
class EagerLoader : public engine::Component {
 public:
  explicit EagerLoader(int next) : next_(next) {}
  // Runs while the scene that owns this component is still being activated, so the request arrives
  // in the middle of another load.
  void onCreate() override { engine().loadScene(next_); }

 private:
  int next_;
};

TEST_F(CoreScenes, ALoadAskedForWhileASceneIsActivatingWaitsForThatToFinish) {
  engine.registerScene(4, [](engine::Engine& e) {
    e.createObject("Eager").add<EagerLoader>(2);
    // Made after the loader asks for scene 2; finding it later shows that the builder of scene 4
    // ran to its end.
    e.createObject("After eager");
  });
  engine.loadScene(4);
  EXPECT_EQ(engine.activeScene(), 4);
  EXPECT_NE(engine.find("After eager"), nullptr);
  // The waiting request is carried out in this frame, which replaces scene 4 with scene 2.
  frames(1);
  EXPECT_EQ(engine.activeScene(), 2);
  EXPECT_EQ(engine.find("Eager"), nullptr);
  EXPECT_NE(engine.find("Scene2"), nullptr);
  EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(CoreScenes, ABuilderThrowingAnythingLeavesTheEngineUsable) {
  testing_support::expectErrorLine("Building scene 6 failed: unknown error");
  // An int is not a std::exception and has no message to log, hence "unknown error" in the
  // expected line.
  engine.registerScene(6, [](engine::Engine&) { throw 7; });
  engine.loadScene(6);
  EXPECT_EQ(logs.errors(), 1u);
  // Objects made afterwards are live at once again: the scene build is over.
  auto& p = make("after").add<Probe>(trace, "after");
  EXPECT_TRUE(p.running());
  EXPECT_EQ(trace.count("after.create"), 1u);
}

// Loads a scene from its onDestroy.
class LoadOnDestroy : public engine::Component {
 public:
  void onDestroy() override { engine().loadScene(1); }
};

TEST_F(CoreScenes, ALoadFromAnOnDestroyDuringASceneChangeWaitsForTheNextFrame) {
  engine.loadScene(0);
  engine.find("Scene0")->add<LoadOnDestroy>();
  // Tearing down scene 0 calls onDestroy, which asks for scene 1 inside this call. Scene 2 is
  // still built first, and the nested request waits for the next frame.
  engine.loadScene(2);
  EXPECT_EQ(engine.activeScene(), 2);
  EXPECT_NE(engine.find("Scene2"), nullptr);
  frames(1);
  EXPECT_EQ(engine.activeScene(), 1);
}

TEST_F(CoreScenes, ALoadFromAnOnDestroyWhileTheEngineShutsDownIsIgnored) {
  bool builtDuringShutdown = false;
  {
    // A local engine, so its destructor runs at the closing brace and the result can be checked
    // afterwards. The flag is declared outside because the builder of scene 1 refers to it.
    engine::Engine local;
    local.registerScene(0, [](engine::Engine& e) { e.createObject("x").add<LoadOnDestroy>(); });
    local.registerScene(1, [&](engine::Engine& e) {
      builtDuringShutdown = true;
      e.createObject("y").add<LoadOnDestroy>();
    });
    local.loadScene(0);
  }
  EXPECT_FALSE(builtDuringShutdown) << "a scene built then would never be torn down";
  EXPECT_EQ(logs.errors(), 0u);
}

// Held-back asynchronous loads ------------------------------------------------------------

// Notes the progress of a load as seen from a frame step.
class ProgressWatcher : public engine::Component {
 public:
  std::shared_ptr<SceneLoad> load;
  std::vector<float> seen;
  void onFrame() override {
    // Samples from inside the frame, where game code would read it; nothing is noted while `load`
    // is null.
    if (load) seen.push_back(load->progress());
  }
};

TEST_F(CoreScenes, HeldBackLoadStopsAt09UntilReleased) {
  engine.loadScene(0);
  auto& watcher = make("watcher").add<ProgressWatcher>();
  engine.keepAcrossScenes(watcher.object());
  frames(1);

  auto load = engine.loadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->sceneIndex(), 1);
  // Set before any frame runs, so the load has no chance to activate on its own.
  load->allowSceneActivation = false;
  watcher.load = load;
  EXPECT_EQ(load->progress(), 0.0f);
  EXPECT_FALSE(load->isDone());

  frames(1);
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0], 0.0f) << "progress is 0 in the frame after the start";

  // Thirty frames are enough for progress to reach its ceiling. Each one checks that it does not
  // fall, stays at or below 0.9 and leaves scene 0 active.
  for (int i = 0; i < 30; ++i) {
    const float before = load->progress();
    frames(1);
    EXPECT_GE(load->progress(), before);
    EXPECT_LE(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeScene(), 0);
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_NE(engine.find("Scene0"), nullptr);

  load->allowSceneActivation = true;
  // Setting the flag finishes nothing by itself; the change of scene happens in the next frame.
  EXPECT_FALSE(load->isDone());
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_EQ(engine.find("Scene0"), nullptr);
  EXPECT_NE(engine.find("Scene1"), nullptr);
  frames(3);
  EXPECT_EQ(engine.activeScene(), 1) << "a finished load does not load again";
  EXPECT_EQ(trace.count("Scene1.create"), 1u);
}

class CoreScenesLoadFrames : public core_test::CoreTest, public testing::WithParamInterface<int> {};

TEST_P(CoreScenesLoadFrames, DoneOnlyOnceTheNewSceneIsActive) {
  const int loadFrames = GetParam();
  // The test drives its own engine, because the number of load frames is given at construction.
  engine::Engine e({.sceneLoadFrames = loadFrames});
  e.registerScene(0, [](engine::Engine& en) { en.createObject("Old"); });
  e.registerScene(1, [](engine::Engine& en) { en.createObject("New"); });
  e.loadScene(0);
  auto load = e.loadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  int frame = 0;
  // The cap of 100 ends the test if a load hangs; the longest case needs 30 frames.
  while (!load->isDone() && frame < 100) {
    EXPECT_EQ(e.activeScene(), 0);
    EXPECT_NE(e.find("Old"), nullptr);
    EXPECT_LE(load->progress(), 0.9f);
    e.frame(core_test::kSixtieth);
    ++frame;
  }
  EXPECT_TRUE(load->isDone());
  // A setting of 0 still takes one frame, as max(1, 0) is 1, while 7 takes exactly 7.
  EXPECT_EQ(frame, std::max(1, loadFrames)) << "a load takes the frames it was set up with";
  EXPECT_EQ(e.activeScene(), 1);
  EXPECT_NE(e.find("New"), nullptr);
  EXPECT_EQ(e.find("Old"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, CoreScenesLoadFrames, testing::Values(0, 1, 2, 3, 7, 10, 30));

}  // namespace
