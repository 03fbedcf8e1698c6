/*
 * Plays one vehicle level with the driving bot and records how much of the countdown was left. The
 * level file supplies both the bot's route and the countdown that bounds the run. If it fails to
 * load, or the level does not start, the run comes back with only level and truck filled in.
 */
#include "bots/truck_balance.h"

#include "bots/level_session.h"
#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/log.h"
#include "scenes/level_file.h"

namespace bots {

// With a 120 s countdown, level 7 asks for 18 to 30 s left.
Band truckBand(int level) {
  switch (level) {
    case 3:
    case 5: return {0.25f, 0.35f};
    case 7:
    case 9: return {0.15f, 0.25f};
    case 11:
    case 13:
    case 15: return {0.10f, 0.15f};
    default: return {};
  }
}

const std::vector<int>& truckLevels() {
  static const std::vector<int> levels{3, 5, 7, 9, 11, 13, 15};
  return levels;
}

TruckRun runTruckLevel(int level, int truck, Hands hands) {
  TruckRun run;
  run.level = level;
  run.truck = truck;
  LevelParse file = loadLevelFile(level);
  if (!file.value) {
    engine::log::error("balance report: level " + std::to_string(level) + ": " + file.error);
    return run;
  }
  // The bots steer the wheel's axis: the default truck scheme.
  LevelSession session(level, truck, [](engine::PrefStore& store) {
    store.setInt(SavedProgress::kTruckControl, 0);
  });
  if (!session.started()) {
    engine::log::error("balance report: level " + std::to_string(level) +
                       " has no start button to press");
    return run;
  }
  run.countdown = file.value->rules.countdown;
  DrivingBotSettings settings;
  settings.hands = hands;
  DrivingBot bot(session.game(), file.value->route, settings);
  // A 60 s countdown allows about 65 × 60 = 3900 frames, which stops a run whose end panel never
  // shows.
  const int limit = static_cast<int>((run.countdown + 5) / LevelSession::kFrame);
  for (int f = 0; f < limit && !session.over(); ++f) session.frame();
  run.completed = session.completed();
  run.secondsLeft = mainmenu::currenttimeoflevel;
  return run;
}

}  // namespace bots
