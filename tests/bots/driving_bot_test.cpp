// Every vehicle level can be finished: the driving bot plays each from its start panel,
// through the player's input axes, and completes it within the countdown with the coins paid.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "bots/driving_bot.h"
#include "flow/gameplay_fixture.h"
#include "flow/saved_progress.h"
#include "scenes/level_file.h"

namespace gameplay_test {
namespace {

struct BotCase {
  int level;
  int truck;
};

class DrivingBotLevels : public GameplayTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(DrivingBotLevels, CompletesTheLevelWithinTheCountdown) {
  const BotCase c = GetParam();
  LevelParse file = loadLevelFile(c.level);
  ASSERT_TRUE(file.value) << file.error;
  store.setInt(SavedProgress::kCoins, 40);
  startLevel(c.level, c.truck);
  ASSERT_TRUE(truck()) << "no vehicle tagged Truck";
  bots::DrivingBot bot(*game, file.value->route);
  const float countdown = GamePlay::countdownOf(c.level);
  auto done = [&] {
    return shown("LevelCompletePanel") || shown("RateusPanel") || shown("FailPannel");
  };
  for (int f = 0; f < static_cast<int>((countdown + 5) * 60) && !done(); ++f) game->frame(1.0 / 60.0);
  const float left = mainmenu::currenttimeoflevel;
  std::cout << "level " << c.level << " truck " << c.truck << ": " << left << " s of " << countdown
            << " left (" << 100.0f * left / countdown << " %), waypoint " << bot.waypoint() << "/"
            << file.value->route.size() << "\n";
  ASSERT_FALSE(shown("FailPannel")) << "failed at waypoint " << bot.waypoint();
  ASSERT_TRUE(done()) << "not finished; stuck at waypoint " << bot.waypoint() << ", truck at "
                      << truck()->transform().position().x << ", " << truck()->transform().position().z;
  EXPECT_GT(left, 0.0f);
  EXPECT_TRUE(store.hasKey(SavedProgress::levelKey(c.level)));
  EXPECT_GE(SavedProgress::coins(*game), 40 + PlayerScript::kCompletionCoins);
  EXPECT_EQ((SavedProgress::coins(*game) - 40 - PlayerScript::kCompletionCoins) % PlayerScript::kCheckpointCoins, 0);
}

INSTANTIATE_TEST_SUITE_P(VehicleLevels, DrivingBotLevels,
                         ::testing::Values(BotCase{3, 0}, BotCase{5, 0}, BotCase{7, 0}, BotCase{9, 0},
                                           BotCase{11, 0}, BotCase{13, 0}, BotCase{15, 0}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

}  // namespace
}  // namespace gameplay_test
