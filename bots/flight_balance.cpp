/*
 * Plays one level in its own session, stepping the game until the session is over or the frame
 * limit is reached, then copies the results out while that game still exists.
 */
#include "bots/flight_balance.h"

#include <fmt/format.h>

#include "bots/level_session.h"
#include "flight/fuel_controller.h"
#include "flight/game_progress_tracker.h"
#include "flow/checkpoint_manager.h"
#include "flow/player_script.h"

namespace bots {

FlightBalance flyForBalance(int level, FlyingBotSettings settings, double limitSeconds) {
  FlightBalance b;
  b.level = level;
  LevelSession session(level);
  // A level that does not start returns the defaults, so fuelLeft stays -1 and describe() says
  // "unfinished".
  if (!session.started()) return b;
  engine::Engine& game = session.game();
  // The bot registers itself with the engine, so nothing here calls it; declared after the
  // session, it is destroyed first.
  FlyingBot bot(game, settings);
  const int limit = static_cast<int>(limitSeconds / LevelSession::kFrame);
  int n = 0;
  for (; n < limit && !session.over(); ++n) session.frame();
  b.completed = session.completed();
  b.failed = session.failed();
  b.seconds = n * LevelSession::kFrame;
  if (Skylane::FuelController* fuel = Skylane::FuelController::instance.get())
    b.fuelLeft = fuel->fuelAmount();
  if (const auto* counter = game.findFirst<Skylane::GameProgressTracker>()) {
    b.pickups = counter->numPickupsCollected();
    b.pickupsTotal = counter->numPickupsTotal();
  }
  if (const auto* course = game.findFirst<CheckpointManager>())
    b.ringsTotal = static_cast<int>(course->checkpoints.size());
  if (PlayerScript::instance) b.rings = PlayerScript::instance->counterchkpoint;
  return b;
}

std::string describe(const FlightBalance& b) {
  // Neither flag set means the limit ran out or the level never started.
  const char* outcome = b.completed ? "landed" : b.failed ? "failed" : "unfinished";
  return fmt::format(
      "level {:2}  {:10}  fuel left {:5.2f} ({:3.0f} s of flight)  {:5.1f} s  "
      "pickups {}/{}  rings {}/{}",
      b.level, outcome, b.fuelLeft, b.fuelLeft * 100.0f, b.seconds, b.pickups, b.pickupsTotal,
      b.rings, b.ringsTotal);
}

}  // namespace bots
