#include "bots/flight_balance.h"

#include <memory>

#include <fmt/format.h>

#include "flight/flight_stage.h"
#include "flight/fuel_controller.h"
#include "flight/game_progress_tracker.h"
#include "flow/checkpoint_manager.h"
#include "flow/player_script.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"

namespace bots {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool shown(engine::Engine& e, const char* name) {
  engine::Object* o = engine::script::findObject(e, name).object;
  return o && o->activeInHierarchy();
}

}  // namespace

FlightBalance flyForBalance(int level, FlyingBotSettings settings, double limitSeconds) {
  FlightBalance b;
  b.level = level;
  scenes::resetClassValues();
  flight::resetFlightStage();
  {
    engine::MemoryPrefStore store;
    auto game = std::make_unique<engine::Engine>();
    engine::setPrefs(*game, &store);
    game->use<engine::InputService>();
    scenes::registerGameScenes(*game);
    mainmenu::currentlevel = level;
    mainmenu::currentTruck = 0;
    game->loadScene(scenes::kGameplay);
    game->frame(kFrame);
    game->frame(kFrame);
    engine::Object* ok = engine::script::findObject(*game, "StartOK").object;
    if (ok && ok->get<engine::Button>() && ok->get<engine::Button>()->click()) {
      game->frame(kFrame);
      FlyingBot bot(*game, settings);
      const int limit = static_cast<int>(limitSeconds / kFrame);
      int n = 0;
      auto over = [&] {
        b.completed = shown(*game, "LevelCompletePanel") || shown(*game, "RateusPanel");
        b.failed = shown(*game, "FailPannel");
        return b.completed || b.failed;
      };
      for (; n < limit && !over(); ++n) game->frame(kFrame);
      b.seconds = n * kFrame;
      if (Skylane::FuelController* fuel = Skylane::FuelController::instance.get())
        b.fuelLeft = fuel->fuelAmount();
      if (const auto* counter = game->findFirst<Skylane::GameProgressTracker>()) {
        b.pickups = counter->numPickupsCollected();
        b.pickupsTotal = counter->numPickupsTotal();
      }
      if (const auto* course = game->findFirst<CheckpointManager>())
        b.ringsTotal = static_cast<int>(course->checkpoints.size());
      if (PlayerScript::instance) b.rings = PlayerScript::instance->counterchkpoint;
    }
    game.reset();
  }
  scenes::resetClassValues();
  flight::resetFlightStage();
  return b;
}

std::string describe(const FlightBalance& b) {
  const char* outcome = b.completed ? "landed" : b.failed ? "failed" : "unfinished";
  return fmt::format("level {:2}  {:10}  fuel left {:5.2f} ({:3.0f} s of flight)  {:5.1f} s  "
                     "pickups {}/{}  rings {}/{}",
                     b.level, outcome, b.fuelLeft, b.fuelLeft * 100.0f, b.seconds, b.pickups,
                     b.pickupsTotal, b.rings, b.ringsTotal);
}

}  // namespace bots
