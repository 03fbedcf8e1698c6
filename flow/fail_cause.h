#pragma once
// Why a level failed, as the fail panel names it: the countdown ran out, the vehicle went
// into the water, the aeroplane crashed, the tank ran dry, or the vehicle left the level's
// area (past its edge or below the world). Each is reported by the rule that decides it (the
// countdown, the mission rules, the fuel model, the area guard).

#include <cstddef>

enum class FailCause { TimeOver, Water, Crash, EmptyTank, LeftArea };

inline constexpr size_t kFailCauses = 5;

constexpr size_t failCauseIndex(FailCause cause) { return static_cast<size_t>(cause); }
