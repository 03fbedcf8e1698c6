#pragma once
// The fuel balance of the aeroplane levels: the flying bot flies a level from its start
// panel on a fresh headless game of its own and reports how it ended and with how much fuel
// in the tank, the figure each level's brief sets a budget for (a tank lasts 100 s, a pickup
// adds 25 s). The balance report and the balance test both read it.

#include <array>
#include <string>

#include "bots/flying_bot.h"

namespace bots {

/// The aeroplane levels, in play order.
inline constexpr std::array<int, 8> kAeroplaneLevels{1, 2, 4, 6, 8, 10, 12, 14};

struct FlightBalance {
  int level = 0;
  bool completed = false;  // landed: the completion (or rate-us) panel is up
  bool failed = false;     // the fail panel is up
  float fuelLeft = -1;     // fraction of a full tank at the end (-1: no fuel model)
  double seconds = 0;      // game seconds from the start panel's OK to the end
  int pickups = 0, pickupsTotal = 0;
  int rings = 0, ringsTotal = 0;
};

/// Flies `level` with the flying bot for at most `limitSeconds` of game time.
FlightBalance flyForBalance(int level, FlyingBotSettings settings = {}, double limitSeconds = 400);

/// One line for the report: level, outcome, fuel left, time, pickups and rings.
std::string describe(const FlightBalance& b);

}  // namespace bots
