/*
 * Measures the time between successive calls on the steady clock, which never runs backwards, so
 * changes to the system's date do not disturb frame times.
 */
#include "platform/core/clock.h"

#include <chrono>

namespace engine {
namespace {
int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

WallClock::WallClock() : lastNanos_(nowNanos()) {}

double WallClock::next() {
  const int64_t now = nowNanos();
  const double seconds = static_cast<double>(now - lastNanos_) * 1e-9;
  lastNanos_ = now;
  return seconds;
}

}  // namespace engine
