#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void Clock::advance(double realSeconds) {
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

bool Clock::nextPhysicsStep() {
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

WallClock::WallClock() : lastNanos_(nowNanos()) {}

double WallClock::next() {
  const int64_t now = nowNanos();
  const double seconds = static_cast<double>(now - lastNanos_) * 1e-9;
  lastNanos_ = now;
  return seconds;
}

}  // namespace engine
