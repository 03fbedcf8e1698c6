#pragma once
// The flight stage's class-wide values (events, instances, latches) back to their start
// values, as at process start; test fixtures use it so tests run in any order.

namespace flight {
void resetFlightStage();
}  // namespace flight
