// Every aeroplane level can be flown: the flying bot plays each from its start panel through
// the throttle bar and the steering axes a player uses, collects the pickups, lands on the
// strip and completes the level with fuel to spare. With the throttle closed after take-off
// the level fails instead, by fuel or by a crash, and never hangs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "bots/flying_bot.h"
#include "flight/aeroplane_controller.h"
#include "flight/flight_stage.h"
#include "flight/fuel_controller.h"
#include "flight/game_progress_tracker.h"
#include "flow/checkpoint_manager.h"
#include "flow/saved_progress.h"
#include "platform/input/keys.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/scrollbar.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

class FlyingBotTest : public GameplayTest {
 protected:
  FlyingBotTest() { flight::resetFlightStage(); }
  ~FlyingBotTest() override {
    game.reset();
    flight::resetFlightStage();
  }
  bool ended() {
    return shown("LevelCompletePanel") || shown("RateusPanel") || shown("FailPannel");
  }
  AeroplaneController& model() { return *game->findWithTag("Player")->get<AeroplaneController>(); }
  float fuel() {
    return Skylane::FuelController::instance ? Skylane::FuelController::instance->fuelAmount() : -1;
  }
  /// Runs until the level ends or `limit` game seconds have passed; traces with FLY_TRACE.
  void fly(bots::FlyingBot& bot, double limit) {
    const bool trace = std::getenv("FLY_TRACE") != nullptr;
    for (int f = 0; f < static_cast<int>(limit * 60) && !ended(); ++f) {
      game->frame(1.0 / 60.0);
      if (trace && f % 60 == 0) {
        const engine::Vec3 p = model().transform().position();
        std::cout << "t=" << f / 60 << " phase=" << static_cast<int>(bot.phase())
                  << " target=" << bot.target() << "/" << bot.targets() << " pos=" << p.x << ","
                  << p.y << "," << p.z << " v=" << model().ForwardSpeed()
                  << " alt=" << model().Altitude() << " thr=" << model().Throttle()
                  << " roll=" << model().RollAngle() * 57.3f
                  << " pitch=" << model().PitchAngle() * 57.3f << " fuel=" << fuel() << "\n";
      }
    }
  }
};

class FlyingBotLevels : public FlyingBotTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlyingBotLevels, CompletesTheLevelWithFuelToSpare) {
  const int lvl = GetParam();
  store.setInt(SavedProgress::kCoins, 40);
  startLevel(lvl);
  bots::FlyingBot bot(*game);
  fly(bot, 400);
  const float left = fuel();
  const auto* counter = game->findFirst<Skylane::GameProgressTracker>();
  ASSERT_NE(counter, nullptr);
  const auto* course = game->findFirst<CheckpointManager>();
  const int rings = course ? static_cast<int>(course->checkpoints.size()) : 0;
  const int passed = PlayerScript::instance ? PlayerScript::instance->counterchkpoint : 0;
  std::cout << "level " << lvl << ": fuel left " << left << ", pickups "
            << counter->numPickupsCollected() << "/" << counter->numPickupsTotal() << ", rings "
            << passed << "/" << rings << "\n";
  ASSERT_FALSE(shown("FailPannel")) << "failed in phase " << static_cast<int>(bot.phase())
                                    << " at target " << bot.target() << "/" << bot.targets();
  ASSERT_TRUE(ended()) << "not finished in phase " << static_cast<int>(bot.phase());
  EXPECT_GT(left, 0.0f);
  // The pickups and rings lie on a line the aeroplane can fly.
  EXPECT_EQ(counter->numPickupsCollected(), counter->numPickupsTotal());
  EXPECT_EQ(passed, rings);
  EXPECT_TRUE(store.hasKey(SavedProgress::levelKey(lvl)));
  // An aeroplane level pays nothing on completion; only its checkpoint rings pay.
  EXPECT_EQ(SavedProgress::coins(*game), 40 + passed * PlayerScript::kCheckpointCoins);
}

INSTANTIATE_TEST_SUITE_P(AeroplaneLevels, FlyingBotLevels,
                         ::testing::Values(1, 2, 4, 6, 8, 10, 12, 14),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

TEST_F(FlyingBotTest, FliesTheSameUnderTheTiltScheme) {
  store.setInt(SavedProgress::kPlaneControl, 1);
  startLevel(1);
  ASSERT_TRUE(shown("AeroTilt"));
  bots::FlyingBot bot(*game);
  fly(bot, 400);
  EXPECT_TRUE(shown("LevelCompletePanel") || shown("RateusPanel"));
  EXPECT_FALSE(shown("FailPannel"));
}

class KeyboardLevels : public FlyingBotTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyboardLevels, FinishesTheLevelWithTheKeyboardAlone) {
  openLevel(GetParam());
  // Enter presses the start panel's OK; from then on only keys fly: arrows and Shift/Ctrl.
  engine::input::queueKey(*game, "Return", true);
  frames(1);
  engine::input::queueKey(*game, "Return", false);
  seconds(2);  // the start panel fades out
  ASSERT_FALSE(shown("StartPanel"));
  bots::FlyingBotSettings keys;
  keys.keysOnly = true;
  bots::FlyingBot bot(*game, keys);
  fly(bot, 400);
  const auto* counter = game->findFirst<Skylane::GameProgressTracker>();
  ASSERT_NE(counter, nullptr);
  ASSERT_FALSE(shown("FailPannel")) << "failed in phase " << static_cast<int>(bot.phase())
                                    << " at target " << bot.target() << "/" << bot.targets();
  EXPECT_TRUE(shown("LevelCompletePanel") || shown("RateusPanel"));
  EXPECT_EQ(counter->numPickupsCollected(), counter->numPickupsTotal());
  EXPECT_GT(fuel(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AeroplaneLevels, KeyboardLevels,
                         ::testing::Values(1, 2, 4, 6, 8, 10, 12, 14),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

class ThrottleClosedLevels : public FlyingBotTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThrottleClosedLevels, FailByFuelOrCrashAndNeverHang) {
  const int lvl = GetParam();
  startLevel(lvl);
  bots::FlyingBotSettings glide;
  glide.closeThrottleAfterTakeOff = true;
  bots::FlyingBot bot(*game, glide);
  // A full tank lasts 100 s, and pickups met on the way add 25 s each; the fail panel
  // follows a crash 2 s later.
  fly(bot, 250);
  ASSERT_TRUE(shown("FailPannel")) << "no failure after 250 s; fuel " << fuel();
  EXPECT_FALSE(shown("LevelCompletePanel"));
  const bool dry = fuel() <= 0.0f;
  const bool crashed = shown("AeroExplosioneffect") || shown("AeroWatereffect");
  EXPECT_TRUE(dry || crashed) << "failed without running dry or crashing";
  EXPECT_FALSE(store.hasKey(SavedProgress::levelKey(lvl)));
}

INSTANTIATE_TEST_SUITE_P(AeroplaneLevels, ThrottleClosedLevels,
                         ::testing::Values(1, 2, 4, 6, 8, 10, 12, 14),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

TEST_F(FlyingBotTest, FlyingIntoTheWaterShowsTheFailPanelTwoSecondsLater) {
  startLevel(2);
  engine::Object& bar = object("ThrottleBar");
  bar.get<engine::Scrollbar>()->setValue(1.0f);
  seconds(0.5);
  // Over the sea, low and sinking.
  engine::Object& plane = *game->findWithTag("Player");
  bar.get<engine::Scrollbar>()->setValue(0.0f);
  place(plane, {-200, 1.0f, 300});
  plane.get<engine::RigidBody>()->setVelocity({0, -8, 3});
  framesUntil([&] { return shown("AeroWatereffect"); }, 120);
  ASSERT_TRUE(shown("AeroWatereffect"));
  seconds(1.9);
  EXPECT_FALSE(shown("FailPannel"));
  seconds(0.2);
  EXPECT_TRUE(shown("FailPannel"));
  EXPECT_EQ(game->timeScale(), 0.0f);
}

}  // namespace
}  // namespace gameplay_test
