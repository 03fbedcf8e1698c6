/*
 * Ties the scene builders to their build indices and points the level at the menu's own variables,
 * so both work on one copy. These values outlive a scene load.
 */
#include "scenes/game_scenes.h"

#include "cameras/touch_cam.h"
#include "flow/game_play.h"
#include "flow/player_script.h"
#include "flow/respawn.h"
#include "flow/truck_driver_input.h"
#include "menu/main_menu.h"
#include "platform/anim/tween.h"
#include "scenes/class_value_table.h"

namespace scenes {

void registerGameScenes(engine::Engine& engine) {
  engine.registerScene(kBoot, buildBootScene);
  engine.registerScene(kMenu, buildMenuScene);
  // buildGameplayScene reads mainmenu::currentlevel when it runs, so the level must be chosen
  // before this scene loads; 0 logs an error and returns to the menu.
  engine.registerScene(kGameplay, buildGameplayScene);
  // The level reads and writes the menu's hand-over values where the menu keeps them.
  GamePlay::handOver = {&mainmenu::currentlevel,       &mainmenu::currentTruck,
                        &mainmenu::currenttimeoflevel, &mainmenu::IsControl,
                        &mainmenu::planecontrolindex,  &mainmenu::levleselect};
  listClassValues(engine);
}

// A class that gains such a value must reset it through a call here, or it carries over into the
// next run.
void resetClassValues() {
  mainmenu::resetClassValues();
  TouchCam::resetClassValues();
  GamePlay::resetClassValues();
  PlayerScript::resetClassValues();
  Respawn::resetClassValues();
  TruckDriverInput::resetClassValues();
  engine::Tweens::resetDefaults();
}

}  // namespace scenes
