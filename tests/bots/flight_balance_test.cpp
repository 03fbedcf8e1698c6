// The fuel balance of every aeroplane level stays inside the band its brief sets: the flying
// bot lands with at least a fifth of a tank on the first two levels (a first flight is
// generous), with a comfortable margin on the middle levels and with little to spare on the
// grand tour of level 14, with the on-screen controls and with the keyboard alone. A change
// to the flight model, the aeroplane's trim or a level's route, pickups or strip that moves
// a level out of its band fails here; bench/flight_balance_report prints the figures.

#include "bots/flight_balance.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>

namespace {

struct Band {
  int level;
  float least, most;  // fuel left on landing, fractions of a full tank
};

// Each band holds today's figure with room for small changes of handling; its lower end is
// never below the brief's floor (a fifth on levels 1 and 2, more than nothing on 14).
constexpr Band kBands[] = {
    {1, 0.90f, 1.30f},   // first flight: three pickups on a short straight route
    {2, 0.70f, 1.10f},   // the coast: a longer straight flight, still generous
    {4, 0.40f, 0.70f},   // hills and the first rings
    {6, 0.45f, 0.80f},   // ring course
    {8, 0.35f, 0.70f},   // the long water crossing: the pickups make the distance
    {10, 0.30f, 0.65f},  // canyon
    {12, 0.40f, 0.75f},  // city towers
    {14, 0.05f, 0.25f},  // grand tour: the longest flight, little to spare
};

class FlightBalanceTest : public ::testing::TestWithParam<std::tuple<Band, bool>> {};

TEST_P(FlightBalanceTest, LandsWithFuelLeftInsideTheLevelsBand) {
  const auto [band, keys] = GetParam();
  bots::FlyingBotSettings settings;
  settings.keysOnly = keys;
  const bots::FlightBalance b = bots::flyForBalance(band.level, settings);
  SCOPED_TRACE(bots::describe(b));
  ASSERT_TRUE(b.completed) << "the bot did not land";
  EXPECT_EQ(b.pickups, b.pickupsTotal);
  EXPECT_EQ(b.rings, b.ringsTotal);
  EXPECT_GE(b.fuelLeft, band.least) << "too tight for the brief";
  EXPECT_LE(b.fuelLeft, band.most) << "too easy for the brief";
}

TEST(FlightBalanceBands, CoverEveryAeroplaneLevelWithinTheBriefsFloors) {
  ASSERT_EQ(std::size(kBands), bots::kAeroplaneLevels.size());
  for (size_t i = 0; i < std::size(kBands); ++i) {
    EXPECT_EQ(kBands[i].level, bots::kAeroplaneLevels[i]);
    EXPECT_LT(kBands[i].least, kBands[i].most);
    EXPECT_GT(kBands[i].least, 0.0f) << "a level the bot lands on dry is no budget";
  }
  EXPECT_GE(kBands[0].least, 0.2f);
  EXPECT_GE(kBands[1].least, 0.2f);
  EXPECT_LE(kBands[7].most, 0.25f) << "level 14 leaves little to spare";
}

INSTANTIATE_TEST_SUITE_P(AeroplaneLevels, FlightBalanceTest,
                         ::testing::Combine(::testing::ValuesIn(kBands), ::testing::Bool()),
                         [](const auto& test) {
                           return "Level" + std::to_string(std::get<0>(test.param).level) +
                                  (std::get<1>(test.param) ? "Keys" : "Axes");
                         });

}  // namespace
