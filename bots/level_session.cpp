/*
 * Builds an engine over an in-memory store, loads the gameplay scene for the chosen level, presses
 * its start button and then answers by object name what is on show. Class-wide values outlive an
 * engine, so they are reset before one is built and after it is destroyed.
 */
#include "bots/level_session.h"

#include "flight/flight_stage.h"
#include "menu/main_menu.h"
#include "platform/input/input_service.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"

namespace bots {

namespace {
void resetAll() {
  scenes::resetClassValues();
  flight::resetFlightStage();
}
}  // namespace

LevelSession::LevelSession(int level, int truck, void (*prepare)(engine::PrefStore&)) {
  resetAll();
  if (prepare) prepare(store_);
  game_ = std::make_unique<engine::Engine>();
  engine::setPrefs(*game_, &store_);
  game_->use<engine::InputService>();
  scenes::registerGameScenes(*game_);
  mainmenu::currentlevel = level;
  mainmenu::currentTruck = truck;
  game_->loadScene(scenes::kGameplay);
  frame();
  frame();
  engine::Object* ok = engine::script::findObject(*game_, "StartOK").object;
  engine::Button* button = ok ? ok->get<engine::Button>() : nullptr;
  started_ = button && button->click();
  if (started_) frame();
}

LevelSession::~LevelSession() {
  // The engine goes before the reset, so nothing its teardown writes to class-wide values reaches
  // the next session.
  game_.reset();
  resetAll();
}

bool LevelSession::shown(const char* name) {
  const engine::Object* o = engine::script::findObject(*game_, name).object;
  return o && o->activeInHierarchy();
}

}  // namespace bots
