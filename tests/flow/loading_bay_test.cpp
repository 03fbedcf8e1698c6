// Leaving the crane bay: a loaded truck with full throttle is off the bay well inside the
// crane's 5 s block, so it is loaded once, whichever truck of the showroom drives.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/axes.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::Vec3;

class LoadingBay : public GameplayTest, public ::testing::WithParamInterface<int> {
 protected:
  engine::Axes& axes() { return game->use<engine::Axes>(); }
};

// Level 3's loading bay: 7.5 by 6.5 centred at (0, 140) on the straight north.
constexpr Vec3 kBay{0, 0.6f, 140};
// Off the bay: every wheel past the bay's far edge (half its length, 3.25, plus the truck's
// half wheelbase and a tyre).
constexpr float kOffTheBay = 3.25f + 1.4f + 0.4f;

TEST_P(LoadingBay, ALoadedTruckAtFullThrottleLeavesWithinThreeSecondsAndIsLoadedOnce) {
  startLevel(3, GetParam());
  place(*truck(), kBay);
  seconds(1);
  ASSERT_EQ(logs.count("Tag Entered"), 1u);
  ASSERT_TRUE(level().PlayTimelinePick->activeSelf());
  // Wait for the crane to finish: the truck is released.
  for (int f = 0; f < 10 * 60 && level().PlayTimelinePick->activeSelf(); ++f)
    game->frame(1.0 / 60.0);
  ASSERT_FALSE(level().PlayTimelinePick->activeSelf()) << "the loading never ended";
  axes().set("Vertical", 1.0f);
  float left = -1;
  for (int f = 1; f <= 3 * 60 && left < 0; ++f) {
    game->frame(1.0 / 60.0);
    if (truck()->transform().position().z - kBay.z > kOffTheBay)
      left = static_cast<float>(f) / 60.0f;
  }
  EXPECT_GE(left, 0.0f) << "still on the bay after 3 s at full throttle, at z = "
                        << truck()->transform().position().z;
  seconds(7);  // past the crane's block
  EXPECT_EQ(logs.count("Tag Entered"), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryTruck, LoadingBay, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace gameplay_test
