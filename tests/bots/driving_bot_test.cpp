// Every vehicle level can be finished: the driving bot plays each from its start panel,
// through the player's input axes, and completes it within the countdown with the coins paid;
// level 3 also through the keys alone and through the on-screen controls alone (pedals and
// wheel, pedals and buttons), with no axis written by the bot.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "bots/driving_bot.h"
#include "flow/saved_progress.h"
#include "platform/input/keys.h"
#include "platform/ui/hold_button.h"
#include "scenes/level_file.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

struct BotCase {
  int level;
  int truck;
  int scheme = 0;  // saved "TruckControl": 0 steering wheel, 1 buttons, 2 tilt
  bots::Hands hands = bots::Hands::Axes;
};

const char* handsName(bots::Hands hands) {
  switch (hands) {
    case bots::Hands::Axes: return "";
    case bots::Hands::Keys: return "Keys";
    case bots::Hands::Pointer: return "Pointer";
  }
  return "";
}

class DrivingBotLevels : public GameplayTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(DrivingBotLevels, CompletesTheLevelWithinTheCountdown) {
  const BotCase c = GetParam();
  LevelParse file = loadLevelFile(c.level);
  ASSERT_TRUE(file.value) << file.error;
  store.setInt(SavedProgress::kCoins, 40);
  store.setInt(SavedProgress::kTruckControl, c.scheme);
  startLevel(c.level, c.truck);
  ASSERT_TRUE(truck()) << "no vehicle tagged Truck";
  if (c.level != 11) {  // level 11 keeps the switches as they were
    EXPECT_EQ(TruckDriverInput::steerByWheel, c.scheme == 0);
    EXPECT_EQ(TruckDriverInput::steerByTilt, c.scheme == 2);
  }
  bots::DrivingBotSettings settings;
  settings.hands = c.hands;
  bots::DrivingBot bot(*game, file.value->route, settings);
  const float countdown = file.value->rules.countdown;
  auto done = [&] {
    return shown("LevelCompletePanel") || shown("RateusPanel") || shown("FailPannel");
  };
  // What the bot's hands did: keys held, controls pressed by a pointer, the device tilted.
  int keyFrames = 0, pointerFrames = 0, tiltFrames = 0;
  for (int f = 0; f < static_cast<int>((countdown + 5) * 60) && !done(); ++f) {
    game->frame(1.0 / 60.0);
    if (engine::input::keyHeld(*game, "Up") || engine::input::keyHeld(*game, "Right")) ++keyFrames;
    engine::Object* gas = game->find("GasPedal");
    if (gas && gas->get<engine::HoldButton>()->heldByPointer()) ++pointerFrames;
    if (axes().tilt() != engine::Vec3{}) ++tiltFrames;
  }
  if (c.hands != bots::Hands::Axes) {
    EXPECT_EQ(tiltFrames, 0) << "a player's hands do not write the tilt as the axes bot does";
    EXPECT_EQ(keyFrames > 0, c.hands == bots::Hands::Keys);
    EXPECT_EQ(pointerFrames > 0, c.hands == bots::Hands::Pointer);
  }
  const float left = mainmenu::currenttimeoflevel;
  std::cout << "level " << c.level << " truck " << c.truck << ": " << left << " s of " << countdown
            << " left (" << 100.0f * left / countdown << " %), waypoint " << bot.waypoint() << "/"
            << file.value->route.size() << "\n";
  ASSERT_FALSE(shown("FailPannel")) << "failed at waypoint " << bot.waypoint();
  ASSERT_TRUE(done()) << "not finished; stuck at waypoint " << bot.waypoint() << ", truck at "
                      << truck()->transform().position().x << ", "
                      << truck()->transform().position().z;
  EXPECT_GT(left, 0.0f);
  EXPECT_TRUE(store.hasKey(SavedProgress::levelKey(c.level)));
  // The delivery pays 750 and each checkpoint on the way 100; the bot passes every one.
  ASSERT_TRUE(PlayerScript::instance);
  const int checkpoints = static_cast<int>(game->findWithTag("check")->children().size());
  EXPECT_EQ(PlayerScript::instance->counterchkpoint, checkpoints);
  EXPECT_EQ(SavedProgress::coins(*game),
            40 + PlayerScript::kCompletionCoins + checkpoints * PlayerScript::kCheckpointCoins);
}

INSTANTIATE_TEST_SUITE_P(
    VehicleLevels, DrivingBotLevels,
    ::testing::Values(BotCase{3, 0}, BotCase{5, 0}, BotCase{7, 0}, BotCase{9, 0}, BotCase{11, 0},
                      BotCase{13, 0}, BotCase{15, 0},
                      // The heavier trucks of the showroom on every level with trucks
                      // (level 11 brings its own bus).
                      BotCase{3, 1}, BotCase{5, 1}, BotCase{7, 1}, BotCase{9, 1}, BotCase{13, 1},
                      BotCase{15, 1}, BotCase{3, 2}, BotCase{5, 2}, BotCase{7, 2}, BotCase{9, 2},
                      BotCase{13, 2}, BotCase{15, 2},
                      // Steering by the on-screen buttons and by tilt.
                      BotCase{5, 0, 1}, BotCase{7, 2, 2},
                      // A player's hands: the keys in each scheme, the on-screen controls.
                      BotCase{3, 0, 0, bots::Hands::Keys}, BotCase{3, 0, 1, bots::Hands::Keys},
                      BotCase{3, 0, 2, bots::Hands::Keys}, BotCase{3, 0, 0, bots::Hands::Pointer},
                      BotCase{3, 0, 1, bots::Hands::Pointer},
                      // ... and on longer routes: a crane and hairpins, and level 11's bus.
                      BotCase{13, 0, 0, bots::Hands::Keys}, BotCase{15, 0, 0, bots::Hands::Pointer},
                      BotCase{11, 0, 0, bots::Hands::Keys}),
    [](const auto& test) {
      return "Level" + std::to_string(test.param.level) + "Truck" +
             std::to_string(test.param.truck) + "Scheme" + std::to_string(test.param.scheme) +
             handsName(test.param.hands);
    });

}  // namespace
}  // namespace gameplay_test
