// A browser game controller in the standard layout by the desktop's names.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/input/pad_inputs.h"
#include "platform/web/pad_names.h"

namespace {

using namespace engine::web;

// Controller numbers are translated by separate lookups for buttons, triggers and axes, each
// answering with an empty text for a number that is not its own. Raw axis readings go through
// padAxisValue, which cleans them up and sets their direction.
TEST(PadNames, StandardButtonsByTheDesktopsNames) {
  // The standard layout's button numbers; the ones left out (the analog triggers 6 and 7,
  // the stick presses 10 and 11) have no button name.
  const struct {
    int index;
    const char* name;
  } named[] = {
      {0, engine::pad::kA},
      {1, engine::pad::kB},
      {2, engine::pad::kX},
      {3, engine::pad::kY},
      {4, engine::pad::kLeftShoulder},
      {5, engine::pad::kRightShoulder},
      {8, engine::pad::kBack},
      {9, engine::pad::kStart},
      {12, engine::pad::kUp},
      {13, engine::pad::kDown},
      {14, engine::pad::kLeft},
      {15, engine::pad::kRight},
  };
  for (const auto& c : named) EXPECT_EQ(padButtonName(c.index), c.name) << c.index;
  // Triggers 6 and 7 must stay nameless here, since padTriggerName answers for them; the rest are
  // stick presses or outside the named range.
  for (int i : {-1, 6, 7, 10, 11, 16, 17, 100}) EXPECT_EQ(padButtonName(i), "") << i;
}

// Triggers are asked for by button number, sticks by axis number, so 0 is no trigger but is the
// left stick's x.
TEST(PadNames, TriggersAndSticks) {
  EXPECT_EQ(padTriggerName(6), engine::pad::kLeftTrigger);
  EXPECT_EQ(padTriggerName(7), engine::pad::kRightTrigger);
  for (int i : {-1, 0, 5, 8}) EXPECT_EQ(padTriggerName(i), "") << i;
  const char* axes[] = {engine::pad::kLeftX, engine::pad::kLeftY, engine::pad::kRightX,
                        engine::pad::kRightY};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(padAxisName(i), axes[i]) << i;
  for (int i : {-1, 4}) EXPECT_EQ(padAxisName(i), "") << i;
}

// Readings near the centre, such as 0.1 and -0.14, become 0, while 0.5 passes through without
// rescaling. A reading of 3 is held to 1 and NaN counts as 0. The vertical axes 1 and 3 change
// sign, so 0.8 on axis 3 gives -0.8; axis 7 has no name, yet its value still passes unflipped.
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
