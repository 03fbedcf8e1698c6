#pragma once
// Why a level failed, as the fail panel names it: the countdown ran out, the vehicle went
// into the water, the aeroplane crashed, or the tank ran dry. Each is reported by the rule
// that decides it (the countdown, the mission rules, the fuel model).

#include <cstddef>

enum class FailCause { TimeOver, Water, Crash, EmptyTank };

inline constexpr size_t kFailCauses = 4;

constexpr size_t failCauseIndex(FailCause cause) { return static_cast<size_t>(cause); }
