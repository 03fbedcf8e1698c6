// The engine's virtual axes and device tilt: reads, writes, refusals and reset.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/axes.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Vec3;

// Takes one engine's axes and tilt through defaults, writes, refusals and reset, then checks that
// a second engine does not see the first one's values.
TEST(InputAxes, StoreReadsWritesAndResets) {
  testing_support::expectErrorLine("Input axis Vertical: refused a value that is not a number");
  testing_support::expectErrorLine("Device tilt: refused a value that is not a number");
  engine::Engine game;
  engine::Axes& axes = game.use<engine::Axes>();
  EXPECT_EQ(axes.get("Vertical"), 0.0f);
  axes.set("Vertical", 0.5f);
  axes.set("Mouse X", -12.0f);  // not clamped: mouse axes are deltas
  EXPECT_EQ(axes.get("Vertical"), 0.5f);
  EXPECT_EQ(axes.get("Mouse X"), -12.0f);
  // Capturing starts after the valid writes, so the count of 2 is one error for the NaN axis and
  // one for the infinite tilt.
  engine::LogCapture log;
  axes.set("Vertical", NAN);
  axes.setTilt({INFINITY, 0, 0});
  EXPECT_EQ(log.errors(), 2u);
  // A refused write leaves the earlier 0.5 in place instead of zeroing the axis.
  EXPECT_EQ(axes.get("Vertical"), 0.5f);
  axes.setTilt({0.1f, 0.2f, -1});
  EXPECT_EQ(axes.tilt(), (Vec3{0.1f, 0.2f, -1}));
  axes.reset();
  EXPECT_EQ(axes.get("Mouse X"), 0.0f);
  EXPECT_EQ(axes.tilt(), Vec3{});
  engine::Engine other;
  axes.set("Vertical", 1.0f);
  EXPECT_EQ(other.use<engine::Axes>().get("Vertical"), 0.0f) << "every engine has its own";
}

}  // namespace
