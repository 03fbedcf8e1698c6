#pragma once
// The truck half of the balance report: the driving bot plays one vehicle level from its start
// panel to the end with one of the showroom trucks, on a fresh headless game, and says how
// much of the countdown it had left. Beside it, the share the level's brief asks for, so a
// report shows which levels are too easy or too tight for the bot. The game never uses it.

#include <vector>

#include "bots/driving_bot.h"

namespace bots {

/// The share of the countdown the bot should have left on a vehicle level, low to high.
struct Band {
  float low = 0, high = 0;
  bool holds(float share) const { return share >= low && share <= high; }
};

/// The brief's band for `level`: about 30 % on 3 and 5, about 20 % on 7 and 9, 10 to 15 %
/// on 11, 13 and 15 ("about" taken as 5 points either side). Empty (0, 0) for a level
/// without trucks.
Band truckBand(int level);

/// The vehicle levels, in order.
const std::vector<int>& truckLevels();

struct TruckRun {
  int level = 0;
  int truck = 0;
  bool completed = false;
  float countdown = 0;    // seconds
  float secondsLeft = 0;  // of the countdown, when it ended
  float share() const { return countdown > 0 ? secondsLeft / countdown : 0.0f; }
};

/// Plays `level` with `truck` (0 to 2) and the bot's `hands`, the steering wheel scheme
/// saved, until the completion or the fail panel, or 5 s past the countdown.
TruckRun runTruckLevel(int level, int truck, Hands hands = Hands::Axes);

}  // namespace bots
