// The truck half of the balance report: the brief's bands, and one run reported as the level
// ended.

#include <gtest/gtest.h>

#include <string>

#include "bots/truck_balance.h"
#include "flow/game_play.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"

namespace {

struct BandCase {
  int level;
  float low, high;
};

class TruckBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(TruckBands, AreTheBriefsShareOfTheCountdown) {
  const bots::Band band = bots::truckBand(GetParam().level);
  EXPECT_FLOAT_EQ(band.low, GetParam().low);
  EXPECT_FLOAT_EQ(band.high, GetParam().high);
  if (band.high > 0) {
    EXPECT_TRUE(band.holds((band.low + band.high) / 2));
    EXPECT_FALSE(band.holds(band.low - 0.01f));
    EXPECT_FALSE(band.holds(band.high + 0.01f));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TruckBands,
                         ::testing::Values(BandCase{3, 0.25f, 0.35f}, BandCase{5, 0.25f, 0.35f},
                                           BandCase{7, 0.15f, 0.25f}, BandCase{9, 0.15f, 0.25f},
                                           BandCase{11, 0.10f, 0.15f}, BandCase{13, 0.10f, 0.15f},
                                           BandCase{15, 0.10f, 0.15f},
                                           // aeroplane levels and levels that do not exist
                                           BandCase{1, 0, 0}, BandCase{4, 0, 0}, BandCase{0, 0, 0},
                                           BandCase{16, 0, 0}));

// Each tuned level, with each showroom truck (level 11 drives its own bus): the bot completes it
// with the brief's share of the countdown left. A change to the handling or to a level's
// geometry that makes it too easy or too tight fails here.
struct BalancedRun {
  int level;
  int truck;
};

class TruckLevelsInBand : public ::testing::TestWithParam<BalancedRun> {};

TEST_P(TruckLevelsInBand, LeaveTheBotTheBriefsShareOfTheCountdown) {
  const bots::TruckRun run = bots::runTruckLevel(GetParam().level, GetParam().truck);
  ASSERT_TRUE(run.completed);
  const bots::Band band = bots::truckBand(GetParam().level);
  EXPECT_TRUE(band.holds(run.share()))
      << run.secondsLeft << " s of " << run.countdown << " left: " << run.share() * 100
      << " %, band " << band.low * 100 << "-" << band.high * 100 << " %";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TruckLevelsInBand,
    ::testing::Values(BalancedRun{3, 0}, BalancedRun{3, 1}, BalancedRun{3, 2}, BalancedRun{5, 0},
                      BalancedRun{5, 1}, BalancedRun{5, 2}, BalancedRun{7, 0}, BalancedRun{7, 1},
                      BalancedRun{7, 2}, BalancedRun{9, 0}, BalancedRun{9, 1}, BalancedRun{9, 2},
                      BalancedRun{11, 0}, BalancedRun{13, 0}, BalancedRun{13, 1},
                      BalancedRun{13, 2}, BalancedRun{15, 0}, BalancedRun{15, 1},
                      BalancedRun{15, 2}),
    [](const ::testing::TestParamInfo<BalancedRun>& run) {
      return "Level" + std::to_string(run.param.level) + "Truck" + std::to_string(run.param.truck);
    });

TEST(TruckBalance, EveryVehicleLevelHasABand) {
  ASSERT_EQ(bots::truckLevels().size(), 7u);
  for (int level : bots::truckLevels()) EXPECT_GT(bots::truckBand(level).high, 0.0f) << level;
}

TEST(TruckBalance, ARunReportsTheTimeLeftAsTheLevelEnded) {
  const bots::TruckRun run = bots::runTruckLevel(3, 2);
  EXPECT_EQ(run.level, 3);
  EXPECT_EQ(run.truck, 2);
  EXPECT_TRUE(run.completed);
  EXPECT_EQ(run.countdown, loadLevelFile(3).value->rules.countdown) << "the level file's countdown";
  EXPECT_GT(run.secondsLeft, 0.0f);
  EXPECT_LT(run.secondsLeft, run.countdown);
  EXPECT_FLOAT_EQ(run.share(), run.secondsLeft / run.countdown);
  EXPECT_EQ(GamePlay::instance, nullptr) << "the run's game is gone, and its class values with it";
}

}  // namespace
