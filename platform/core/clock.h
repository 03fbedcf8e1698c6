#pragma once
// The engine's clocks. Scaled time (frame time × time scale) drives frame steps, deferred
// calls, routine waits and physics steps; a time scale of 0 freezes them. Unscaled time is
// the frame time without the scale. The real clock counts every second that passed, with
// no cap and no scale (fades and slow motion run on it).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Scaled seconds since the engine started, and of this frame.
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  /// Frame time ignoring the time scale (still capped at the maximum frame time).
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Seconds since the engine started, by the driver's clock: never scaled, never capped.
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  /// Negative values are taken as 0.
  void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0.0f; }

  /// Length of one physics step in scaled seconds; 0 or less runs no physics step.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
  /// A frame longer than this counts as this long for scaled and unscaled time.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : 0.0f; }
  /// At most this many physics steps run in one frame; the rest of the backlog is dropped.
  int maxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }
  void setMaxPhysicsStepsPerFrame(int steps) { maxPhysicsSteps_ = steps > 0 ? steps : 1; }

  /// True while the physics steps run: deltaTime() then reads the step length.
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Driving the clocks (the engine's frame does this) -------------------------------------
  /// Starts a frame that took `realSeconds`: counts it and advances every clock. A negative,
  /// NaN or infinite frame time counts as 0, so a broken driver cannot poison the clocks.
  /// The frame's scaled time joins the physics accumulator.
  void advance(double realSeconds);
  /// Moves to the frame's next physics step, if one is due: true while a step is to run,
  /// with deltaTime() reading the step length. Call it until it returns false:
  ///   while (clock.nextPhysicsStep()) { ...one step of clock.deltaTime()... }
  /// At most maxPhysicsStepsPerFrame() steps run a frame; the backlog beyond that is
  /// dropped. Once it returns false, deltaTime() reads the frame's scaled delta again.
  bool nextPhysicsStep();

 private:
  double time_ = 0, unscaledTime_ = 0, realTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float frameDeltaTime_ = 0;  // scaled delta of the frame, restored after physics steps
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int maxPhysicsSteps_ = 8;
  double physicsAccumulator_ = 0;
  float stepLength_ = 0;  // fixedDeltaTime_ as the frame began; 0: no steps this frame
  int stepsRun_ = 0;      // physics steps run this frame
  bool inPhysicsStep_ = false;
};

// Inline: the frame calls these once or a few times each, and they are a handful of sums.
inline void Clock::advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  ++frameCount_;
  realTime_ += realSeconds;
  const float unscaled = static_cast<float>(std::min<double>(realSeconds, maximumDeltaTime_));
  const float scaled = unscaled * timeScale_;
  unscaledDeltaTime_ = unscaled;
  unscaledTime_ += unscaled;
  deltaTime_ = scaled;
  frameDeltaTime_ = scaled;
  time_ += scaled;

  // The step length is taken once a frame: a step that changes it changes the next frame.
  stepLength_ = fixedDeltaTime_ > 0 ? fixedDeltaTime_ : 0.0f;
  stepsRun_ = 0;
  inPhysicsStep_ = false;
  if (stepLength_ > 0) {
    physicsAccumulator_ += scaled;
  } else {
    physicsAccumulator_ = 0;
  }
}

inline bool Clock::nextPhysicsStep() {
  if (stepLength_ <= 0) return false;
  if (inPhysicsStep_) {  // the step just run is paid from the accumulator
    physicsAccumulator_ -= stepLength_;
    ++stepsRun_;
  }
  if (physicsAccumulator_ >= stepLength_ && stepsRun_ < maxPhysicsSteps_) {
    inPhysicsStep_ = true;
    deltaTime_ = stepLength_;
    return true;
  }
  if (stepsRun_ == maxPhysicsSteps_)
    physicsAccumulator_ = std::fmod(physicsAccumulator_, static_cast<double>(stepLength_));
  inPhysicsStep_ = false;
  deltaTime_ = frameDeltaTime_;
  stepLength_ = 0;  // the frame's steps are over
  return false;
}

/// Drives frames on a fixed frame time: every frame advances every clock by the same step,
/// so a run is the same each time.
class SimulatedClock {
 public:
  explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double next() { return frame_; }
  double frameSeconds() const { return frame_; }
  void setFrameSeconds(double s) { frame_ = s; }

 private:
  double frame_;
};

/// Drives frames on the machine's monotonic clock.
class WallClock {
 public:
  WallClock();
  /// Seconds since the previous call (since construction for the first).
  double next();

 private:
  int64_t lastNanos_;
};

}  // namespace engine
