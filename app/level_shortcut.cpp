/*
 * Jumps from the menu to the chosen level, as an engine service told of scene activations.
 */
#include "app/level_shortcut.h"

#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "scenes/game_scenes.h"

LevelShortcut::LevelShortcut(engine::Engine& engine, int level, int truck)
    : engine_(&engine), level_(level), truck_(truck) {
  engine.addService(*this);
}

void LevelShortcut::sceneActivated(int sceneIndex) {
  // The jump happens once: with done_ set, a later return to the menu stays there.
  if (done_ || sceneIndex != scenes::kMenu) return;
  done_ = true;
  mainmenu::currentlevel = level_;
  mainmenu::currentTruck = truck_;
  engine::prefs(*engine_).setInt(SavedProgress::kLevel, level_);
  engine_->loadScene(scenes::kGameplay);  // waits for the end of the next frame
}
