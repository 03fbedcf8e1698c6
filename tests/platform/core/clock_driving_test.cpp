// A clock driven on its own, as the engine's frame drives it: advance, then physics steps
// until none is due.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"

namespace {

/// Runs the physics steps of one frame, noting each step's delta.
std::vector<float> stepsOf(engine::Clock& clock, float setStepInside = 0) {
  std::vector<float> deltas;
  while (clock.nextPhysicsStep()) {
    EXPECT_TRUE(clock.inPhysicsStep());
    deltas.push_back(clock.deltaTime());
    if (setStepInside > 0) clock.setFixedDeltaTime(setStepInside);
  }
  return deltas;
}

TEST(CoreClockDriving, StepsOfAFrameKeepTheLengthTheFrameBeganWith) {
  engine::Clock clock;
  clock.setFixedDeltaTime(0.125f);
  clock.advance(0.25);
  // Shortening the step from inside a step changes the next frame, not this one.
  EXPECT_EQ(stepsOf(clock, 0.0625f), (std::vector<float>{0.125f, 0.125f}));
  EXPECT_FALSE(clock.inPhysicsStep());
  EXPECT_EQ(clock.deltaTime(), 0.25f) << "the frame's delta is back once the steps are over";
  EXPECT_FALSE(clock.nextPhysicsStep()) << "a frame's steps, once over, stay over";
  EXPECT_EQ(clock.deltaTime(), 0.25f);

  clock.advance(0.125);
  EXPECT_EQ(stepsOf(clock), (std::vector<float>{0.0625f, 0.0625f}));
  EXPECT_EQ(clock.frameCount(), 2u);
  EXPECT_DOUBLE_EQ(clock.time(), 0.375);
}

TEST(CoreClockDriving, NoStepIsDueBeforeTheFirstFrameOrWithoutAStepLength) {
  engine::Clock clock;
  EXPECT_FALSE(clock.nextPhysicsStep());
  clock.setFixedDeltaTime(0);
  clock.advance(1.0);
  EXPECT_FALSE(clock.nextPhysicsStep());
  EXPECT_EQ(clock.deltaTime(), 1.0f / 3.0f) << "capped at the maximum frame time";
}

}  // namespace
