// The boot scene and the held-back load shared by the scene controllers.

#include <gtest/gtest.h>

#include "flow/held_back_load.h"
#include "flow/loading.h"
#include "scenes/game_scenes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using testing_support::EngineTest;

// Tests the boot scene as the game registers it, and then the held-back load on its own in a tiny
// engine with two scenes. In both, a routine waits, stores its load in sceneLoadingOperation, and
// a progress step moves the bar and sets allowSceneActivation once the bar is ahead of the loader;
// the scene changes on a later frame. The boot scene takes that step by itself, whereas the second
// group calls progressStep by hand. Those tests must therefore run frames until
// sceneLoadingOperation is set before they step.
class BootSceneTest : public EngineTest {
 protected:
  BootSceneTest() {
    scenes::registerGameScenes(*game);
    game->loadScene(scenes::kBoot);
  }
};

TEST_F(BootSceneTest, MenuTakesOverAtTheEarliestAfterOnePointOneSeconds) {
  // Waits end on frame boundaries, so the allowed lateness grows with the frame length: the menu
  // must be there by about 1.22 s at 1/60, but by 2.15 s at 0.25.
  for (double frame : {1.0 / 60.0, 1.0 / 30.0, 0.25}) {
    freshEngine();
    scenes::registerGameScenes(*game);
    game->loadScene(scenes::kBoot);
    logs.clear();
    framesUntil([&] { return game->activeScene() == scenes::kMenu; }, 10000, frame);
    ASSERT_EQ(game->activeScene(), scenes::kMenu) << "frame " << frame;
    EXPECT_GE(game->clock().time(), 1.1) << "frame " << frame;
    EXPECT_LT(game->clock().time(), 1.1 + 4 * frame + 0.05) << "frame " << frame;
    frames(1, frame);
    EXPECT_TRUE(logs.contains("Menu scene started"));
  }
}

TEST_F(BootSceneTest, BarAndPercentageMoveWhileTheMenuLoads) {
  auto* bar = game->find("LoadingBar")->get<engine::Image>();
  auto* text = game->find("LoadingText")->get<engine::Text>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  // No operation exists during the initial wait; one frame after it appears, the step has moved
  // the bar.
  framesUntil([&] { return game->findFirst<Loading>()->sceneLoadingOperation != nullptr; });
  frames(1);
  EXPECT_GT(bar->fillAmount(), 0.0f);
  // The percentage is cut, not rounded: a fill of 0.457 shows as 45%.
  EXPECT_EQ(text->text, std::to_string(static_cast<int>(bar->fillAmount() * 100)) + "%");
}

TEST_F(BootSceneTest, TimeScaleZeroHoldsTheBootScene) {
  game->setTimeScale(0);
  // Ten seconds of frames, far past the 1.1 s the menu normally needs; the wait follows scaled
  // time, so it does not end here.
  frames(600);
  EXPECT_EQ(game->activeScene(), scenes::kBoot);
  EXPECT_EQ(game->findFirst<Loading>()->sceneLoadingOperation, nullptr);
}

// A component that owns a held-back load but drives the progress step by hand.
class ManualLoad : public engine::Component, public HeldBackLoad {};

class HeldBackLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    freshEngine(engine::EngineConfig{.sceneLoadFrames = 1});
    game->registerScene(0, [](engine::Engine& e) { e.createObject("Old"); });
    game->registerScene(1, [](engine::Engine& e) { e.createObject("New"); });
    game->loadScene(0);
    engine::Object& ui = game->createObject("UI");
    // The UI has to outlive the switch to scene 1, because the load runs on it and the tests keep
    // pointers into it.
    game->keepAcrossScenes(ui);
    bar = &ui.add<engine::Image>();
    bar->setFillAmount(0);
    text = &ui.add<engine::Text>();
    load = &ui.add<ManualLoad>();
    load->loadingBar = bar;
    load->LoadingText = text;
  }

  engine::Image* bar = nullptr;
  engine::Text* text = nullptr;
  ManualLoad* load = nullptr;
};

TEST_F(HeldBackLoadTest, WaitsThenHoldsTheActivationBack) {
  load->startRoutine(load->LoadLevelAsync(*game, 1.0f, 1));
  frames(59);
  EXPECT_EQ(load->sceneLoadingOperation, nullptr);
  framesUntil([&] { return load->sceneLoadingOperation != nullptr; });
  EXPECT_NEAR(game->clock().time(), 1.0, 1.0 / 60 + 1e-6);
  frames(120);
  EXPECT_FLOAT_EQ(load->sceneLoadingOperation->progress(), 0.9f);
  EXPECT_FALSE(load->sceneLoadingOperation->isDone());
  EXPECT_EQ(game->activeScene(), 0);
}

TEST_F(HeldBackLoadTest, FirstStepAtProgressZeroReleasesAtOnce) {
  load->startRoutine(load->LoadLevelAsync(*game, 0.0f, 1));
  framesUntil([&] { return load->sceneLoadingOperation != nullptr; });
  auto op = load->sceneLoadingOperation;
  ASSERT_FLOAT_EQ(op->progress(), 0.0f);  // as the next frame's step will see it
  // One step of 1/60 s moves the bar at most 0.5 / 60, about 0.008, yet that already puts it ahead
  // of a loader at 0.
  load->progressStep(1.0f / 60);
  EXPECT_GT(bar->fillAmount(), 0.0f);
  EXPECT_TRUE(op->allowSceneActivation);
  frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(game->activeScene(), 1);
  EXPECT_NE(game->find("New"), nullptr);
  EXPECT_EQ(game->find("Old"), nullptr);
}

TEST_F(HeldBackLoadTest, LoaderAlreadyAtNinetyPercentReleasesAfterOnePointEightSeconds) {
  load->startRoutine(load->LoadLevelAsync(*game, 0.0f, 1));
  framesUntil([&] { return load->sceneLoadingOperation != nullptr; });
  auto op = load->sceneLoadingOperation;
  frames(2);
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  const float dt = 0.1f;
  float elapsed = 0;
  while (!op->allowSceneActivation && elapsed < 10) {
    load->progressStep(dt);
    elapsed += dt;
    // The bar never moves more than half its length per second.
    EXPECT_LE(bar->fillAmount(), elapsed * 0.5f + 1e-5f);
  }
  // At half a length per second the bar needs 0.9 / 0.5 = 1.8 s to reach the loader, and the step
  // that passes it may add one more dt.
  EXPECT_GE(elapsed, 1.8f - 1e-4f);
  EXPECT_LE(elapsed, 1.8f + dt + 1e-4f);
  EXPECT_GT(bar->fillAmount(), 0.9f);
  frames(1);
  EXPECT_EQ(game->activeScene(), 1);
}

TEST_F(HeldBackLoadTest, PercentageStopsAtOneHundred) {
  load->startRoutine(load->LoadLevelAsync(*game, 0.0f, 1));
  framesUntil([&] { return load->sceneLoadingOperation != nullptr; });
  frames(2);
  for (int i = 0; i < 100; ++i) load->progressStep(0.5f);  // target is 0.9 + 0.2 = 1.1
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(text->text, "100%");
}

TEST_F(HeldBackLoadTest, ReleaseIsNeverTakenBack) {
  load->startRoutine(load->LoadLevelAsync(*game, 0.0f, 1));
  framesUntil([&] { return load->sceneLoadingOperation != nullptr; });
  load->progressStep(0.1f);
  ASSERT_TRUE(load->sceneLoadingOperation->allowSceneActivation);
  bar->setFillAmount(0);  // bar now behind the loader
  load->progressStep(0.0f);
  EXPECT_TRUE(load->sceneLoadingOperation->allowSceneActivation);
}

TEST_F(HeldBackLoadTest, UnknownTargetSceneLeavesTheOldSceneOn) {
  // Only scenes 0 and 1 are registered here, so index 7 yields an error line and no operation.
  testing_support::expectErrorLine("There is no scene with build index 7");
  load->startRoutine(load->LoadLevelAsync(*game, 0.0f, 7));
  frames(10);
  EXPECT_EQ(load->sceneLoadingOperation, nullptr);
  EXPECT_EQ(game->activeScene(), 0);
  EXPECT_TRUE(logs.contains("no scene with build index 7"));
}

}  // namespace
