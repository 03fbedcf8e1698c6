#include "bots/truck_balance.h"

#include <memory>
#include <optional>

#include "flow/game_play.h"
#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"

namespace bots {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool shown(engine::Engine& game, const char* name) {
  const engine::Object* o = engine::script::findObject(game, name).object;
  return o && o->activeInHierarchy();
}

}  // namespace

Band truckBand(int level) {
  switch (level) {
    case 3: case 5: return {0.25f, 0.35f};
    case 7: case 9: return {0.15f, 0.25f};
    case 11: case 13: case 15: return {0.10f, 0.15f};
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
  scenes::resetClassValues();
  engine::MemoryPrefStore store;
  store.setInt(SavedProgress::kTruckControl, 0);
  auto game = std::make_unique<engine::Engine>();
  engine::setPrefs(*game, &store);
  game->use<engine::InputService>();
  scenes::registerGameScenes(*game);
  mainmenu::currentlevel = level;
  mainmenu::currentTruck = truck;
  game->loadScene(scenes::kGameplay);
  game->frame(kFrame);
  game->frame(kFrame);
  engine::Object* ok = engine::script::findObject(*game, "StartOK").object;
  engine::Button* button = ok ? ok->get<engine::Button>() : nullptr;
  if (!button || !button->click()) {
    engine::log::error("balance report: level " + std::to_string(level) + " has no start button to press");
    game.reset();
    scenes::resetClassValues();
    return run;
  }
  game->frame(kFrame);
  run.countdown = file.value->rules.countdown;
  {
    DrivingBotSettings settings;
    settings.hands = hands;
    DrivingBot bot(*game, file.value->route, settings);
    auto over = [&] {
      return shown(*game, "LevelCompletePanel") || shown(*game, "RateusPanel") || shown(*game, "FailPannel");
    };
    for (int f = 0; f < static_cast<int>((run.countdown + 5) * 60) && !over(); ++f) game->frame(kFrame);
    run.completed = shown(*game, "LevelCompletePanel") || shown(*game, "RateusPanel");
    run.secondsLeft = mainmenu::currenttimeoflevel;
  }
  game.reset();
  scenes::resetClassValues();
  return run;
}

}  // namespace bots
