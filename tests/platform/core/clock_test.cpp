// Clocks: scaled and unscaled frame time, the real clock, the maximum frame time, physics
// steps from an accumulator of scaled time, and the two frame drivers.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/platform/core/core_fixture.h"

namespace {

using core_test::kQuarter;
using core_test::kSixtieth;

// Feeds chosen frame times to an engine and checks what its clock reports and how many physics
// steps run. A frame's time is capped and then scaled, and the scaled time fills the accumulator
// that steps are taken from, while real time skips both cap and scale. StepCounter records the
// clock from inside the step and frame callbacks, and CoreClockPhysics uses it to count the steps
// of one frame. Most frame times are binary fractions such as 0.25, so sums come out exact.
class CoreClock : public core_test::CoreTest {};

// Counts physics steps, per frame and in total, and what the clock read during them.
class StepCounter : public engine::Component {
 public:
  int total = 0;
  int thisFrame = 0;
  // The starting values here are ones the tests do not expect, so a callback that never ran cannot
  // pass for a right reading.
  float deltaInStep = -1;
  bool flaggedInStep = false;
  float deltaInFrame = -1;
  bool flaggedInFrame = true;
  void onPhysicsStep() override {
    ++total;
    ++thisFrame;
    deltaInStep = engine().clock().deltaTime();
    flaggedInStep = engine().clock().inPhysicsStep();
  }
  void onFrame() override {
    deltaInFrame = engine().clock().deltaTime();
    flaggedInFrame = engine().clock().inPhysicsStep();
  }
};

class CoreClockPhysics : public CoreClock {
 protected:
  CoreClockPhysics() : counter(make("physics").add<StepCounter>()) {
    frames(1, 0);  // start the counter without advancing any clock
  }
  /// Runs one frame and returns the number of physics steps it ran.
  int stepsIn(double seconds) {
    // Reset here because the component only counts up; total keeps running across frames.
    counter.thisFrame = 0;
    engine.frame(seconds);
    return counter.thisFrame;
  }
  StepCounter& counter;
};

class CoreClockScale : public CoreClock, public testing::WithParamInterface<float> {};

TEST_P(CoreClockScale, TimeScaleScalesFrameTimeButNotUnscaledOrRealTime) {
  const float scale = GetParam();
  engine.setTimeScale(scale);
  frames(8, kQuarter);
  const auto& c = engine.clock();
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.25f * scale);
  // Eight frames of 0.25 s at scale 2 give 4 s of scaled time, against 2 s unscaled and real.
  EXPECT_DOUBLE_EQ(c.time(), 8 * 0.25 * scale);
  EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(c.unscaledTime(), 2.0);
  EXPECT_DOUBLE_EQ(c.realTime(), 2.0);
  EXPECT_EQ(c.frameCount(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoreClockScale, testing::Values(1.0f, 0.5f, 2.0f, 0.0f));

TEST_F(CoreClock, ZeroTimeScaleFreezesScaledTimeOnly) {
  frames(4, kQuarter);
  engine.setTimeScale(0);
  frames(100, kQuarter);
  // Only the first four frames count, 4 * 0.25; the hundred at scale 0 add nothing.
  EXPECT_DOUBLE_EQ(engine.clock().time(), 1.0);
  EXPECT_EQ(engine.clock().deltaTime(), 0.0f);
  // All 104 frames count here: 104 * 0.25.
  EXPECT_DOUBLE_EQ(engine.clock().realTime(), 26.0);
  engine.setTimeScale(1);
  frames(1, kQuarter);
  EXPECT_DOUBLE_EQ(engine.clock().time(), 1.25);
}

TEST_F(CoreClock, NegativeTimeScaleCountsAsZero) {
  engine.setTimeScale(-2);
  EXPECT_EQ(engine.timeScale(), 0.0f);
  // NaN fails every ordering comparison, so a bare "less than zero" test would let it through.
  engine.setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(engine.timeScale(), 0.0f);
  frames(3, kQuarter);
  EXPECT_DOUBLE_EQ(engine.clock().time(), 0.0);
}

TEST_F(CoreClock, MaximumFrameTimeCapsScaledAndUnscaledButNotRealTime) {
  auto& c = engine.clock();
  c.setMaximumDeltaTime(0.5f);
  engine.setTimeScale(0.5f);
  engine.frame(3.0);
  EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.5f);
  // The cap comes before the scale: 3 s is cut to 0.5, then halved to 0.25. Scaling first would
  // give 1.5, cut to 0.5.
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(c.unscaledTime(), 0.5);
  EXPECT_DOUBLE_EQ(c.time(), 0.25);
  EXPECT_DOUBLE_EQ(c.realTime(), 3.0);
  // Frames under the cap pass through whole.
  engine.frame(0.25);
  EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(c.realTime(), 3.25);
}

TEST_F(CoreClock, DefaultMaximumFrameTimeIsAThirdOfASecond) {
  engine.frame(10.0);
  EXPECT_FLOAT_EQ(engine.clock().deltaTime(), 1.0f / 3.0f);
  EXPECT_DOUBLE_EQ(engine.clock().realTime(), 10.0);
}

TEST_F(CoreClock, BadFrameTimesAdvanceNothing) {
  frames(2, kQuarter);
  for (double bad :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    engine.frame(bad);
    EXPECT_DOUBLE_EQ(engine.clock().time(), 0.5) << bad;
    EXPECT_DOUBLE_EQ(engine.clock().unscaledTime(), 0.5) << bad;
    EXPECT_DOUBLE_EQ(engine.clock().realTime(), 0.5) << bad;
    // A rejected frame reads as zero long; it does not repeat the 0.25 of the frame before.
    EXPECT_EQ(engine.clock().deltaTime(), 0.0f) << bad;
  }
  // The three rejected frames are still counted, after the two good ones.
  EXPECT_EQ(engine.clock().frameCount(), 5u);
}

TEST_F(CoreClockPhysics, StepsComeFromTheAccumulatorOfScaledTime) {
  // 0.02 s steps on 1/60 s frames: no step in the first frame, then five in every six.
  engine.clock().setFixedDeltaTime(0.02f);
  std::vector<int> perFrame;
  for (int i = 0; i < 12; ++i) perFrame.push_back(stepsIn(kSixtieth));
  // The first frame leaves 0.0167 s, short of a step. The second makes 0.0333, runs one step and
  // keeps 0.0133; the remainder shrinks by 0.0033 a frame until the sixth uses it up and the
  // seventh again falls short.
  EXPECT_THAT(perFrame, testing::ElementsAre(0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1));
  for (int i = 12; i < 60; ++i) stepsIn(kSixtieth);
  EXPECT_EQ(counter.total, 50) << "one second of frames runs one second of steps";
}

TEST_F(CoreClockPhysics, StepsReadTheStepLengthAsFrameTime) {
  engine.clock().setFixedDeltaTime(0.125f);
  // The default cap of a third of a second would cut the 0.5 s frame and leave only two steps due.
  engine.clock().setMaximumDeltaTime(1.0f);
  EXPECT_EQ(stepsIn(0.5), 4);
  EXPECT_EQ(counter.deltaInStep, 0.125f);
  EXPECT_TRUE(counter.flaggedInStep);
  // The same deltaTime() call gives the step's length inside a step and the whole frame's length
  // in onFrame.
  EXPECT_EQ(counter.deltaInFrame, 0.5f);
  EXPECT_FALSE(counter.flaggedInFrame);
  EXPECT_FALSE(engine.clock().inPhysicsStep());
}

TEST_F(CoreClockPhysics, TimeScaleSlowsAndFreezesSteps) {
  engine.clock().setFixedDeltaTime(0.125f);
  engine.setTimeScale(0.5f);
  int total = 0;
  for (int i = 0; i < 4; ++i) total += stepsIn(kQuarter);
  // Each 0.25 s frame adds 0.125 s of scaled time, exactly one step.
  EXPECT_EQ(total, 4);
  engine.setTimeScale(0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(stepsIn(kQuarter), 0);
}

TEST_F(CoreClockPhysics, StepLengthOfZeroOrLessRunsNoStep) {
  for (float step : {0.0f, -0.02f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    engine.clock().setFixedDeltaTime(step);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(stepsIn(kQuarter), 0) << step;
  }
  // No backlog was kept while there were no steps.
  engine.clock().setFixedDeltaTime(0.25f);
  // The frame brings exactly one step's worth of time; anything saved from the earlier frames
  // would add more steps.
  EXPECT_EQ(stepsIn(kQuarter), 1);
}

TEST_F(CoreClockPhysics, AHugeFrameRunsABoundedNumberOfStepsAndDropsTheRest) {
  auto& c = engine.clock();
  // Lifts the cap on frame time so that the step limit alone bounds the work: 100 s holds about
  // 5000 steps of 0.02 s.
  c.setMaximumDeltaTime(1000.0f);
  c.setFixedDeltaTime(0.02f);
  EXPECT_EQ(c.maxPhysicsStepsPerFrame(), 8);
  EXPECT_EQ(stepsIn(100.0), 8);
  // One sixtieth of a second is less than a step, so one step can come only with a leftover
  // fraction. A kept backlog would run eight again.
  EXPECT_LE(stepsIn(kSixtieth), 1) << "the backlog of a huge frame is dropped";

  c.setMaxPhysicsStepsPerFrame(3);
  EXPECT_EQ(stepsIn(100.0), 3);
  c.setMaxPhysicsStepsPerFrame(0);  // at least one
  EXPECT_EQ(c.maxPhysicsStepsPerFrame(), 1);
  EXPECT_EQ(stepsIn(100.0), 1);

  c.setMaxPhysicsStepsPerFrame(8);
  c.setFixedDeltaTime(1e-30f);  // a tiny step is bounded as well
  EXPECT_EQ(stepsIn(kSixtieth), 8);
}

TEST_F(CoreClock, SimulatedClockAdvancesByTheChosenFrameTime) {
  engine::SimulatedClock sim(kQuarter);
  // Each frame time stays below the default cap, so scaled and real time agree.
  for (int i = 0; i < 10; ++i) engine.frame(sim.next());
  EXPECT_DOUBLE_EQ(engine.clock().realTime(), 2.5);
  EXPECT_DOUBLE_EQ(engine.clock().time(), 2.5);
  sim.setFrameSeconds(0.125);
  EXPECT_EQ(sim.frameSeconds(), 0.125);
  engine.frame(sim.next());
  EXPECT_DOUBLE_EQ(engine.clock().realTime(), 2.625);
}

TEST_F(CoreClock, WallClockNeverRunsBackwards) {
  engine::WallClock wall;
  // Zero is allowed, since two readings close together may show the same time.
  for (int i = 0; i < 100; ++i) EXPECT_GE(wall.next(), 0.0);
}

}  // namespace
