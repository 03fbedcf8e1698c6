// A browser game controller in the standard layout by the desktop's names.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/web/pad_names.h"

namespace {

using namespace engine::web;

TEST(PadNames, StandardButtonsByTheDesktopsNames) {
  const char* expected[] = {"Pad A",
                            "Pad B",
                            "Pad X",
                            "Pad Y",
                            "Pad LeftShoulder",
                            "Pad RightShoulder",
                            "",
                            "",
                            "Pad Back",
                            "Pad Start",
                            "",
                            "",
                            "Pad Up",
                            "Pad Down",
                            "Pad Left",
                            "Pad Right"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(padButtonName(i), expected[i]) << i;
  for (int i : {-1, 16, 17, 100}) EXPECT_EQ(padButtonName(i), "") << i;
}

TEST(PadNames, TriggersAndSticks) {
  EXPECT_EQ(padTriggerName(6), "Pad LeftTrigger");
  EXPECT_EQ(padTriggerName(7), "Pad RightTrigger");
  for (int i : {-1, 0, 5, 8}) EXPECT_EQ(padTriggerName(i), "") << i;
  const char* axes[] = {"Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(padAxisName(i), axes[i]) << i;
  for (int i : {-1, 4}) EXPECT_EQ(padAxisName(i), "") << i;
}

TEST(PadNames, AxisValuesHaveADeadZoneAndPointUp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int axis;
    double raw;
    float value;
  } cases[] = {
      {0, 0.1, 0}, {0, -0.14, 0},   {0, 0.5, 0.5f}, {0, -1, -1},    {0, 3, 1},    {1, 0.5, -0.5f},
      {1, -1, 1},  {3, 0.8, -0.8f}, {2, 0.8, 0.8f}, {7, 0.6, 0.6f}, {7, 0.05, 0}, {0, nan, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(padAxisValue(c.axis, c.raw), c.value) << c.axis << " " << c.raw;
}

}  // namespace
