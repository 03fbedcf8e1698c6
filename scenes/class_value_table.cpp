/*
 * Pairs text keys with class-wide values, so that a script can name one as text. The compiler
 * can't check a key against its member, so renaming a member leaves the old key in place until it
 * is edited here too.
 */
#include "scenes/class_value_table.h"

#include "flow/game_play.h"
#include "flow/player_script.h"
#include "menu/main_menu.h"
#include "platform/script/class_values.h"

namespace scenes {

void listClassValues(engine::Engine& engine) {
  auto& values = engine.use<engine::script::ClassValues>();
  values.watch("mainmenu.currentlevel", mainmenu::currentlevel);
  values.watch("mainmenu.currentTruck", mainmenu::currentTruck);
  values.watch("mainmenu.levleselect", mainmenu::levleselect);
  values.watch("mainmenu.currenttimeoflevel", mainmenu::currenttimeoflevel);
  values.watch("mainmenu.IsControl", mainmenu::IsControl);
  values.watch("mainmenu.planecontrolindex", mainmenu::planecontrolindex);
  // The six menu values above are also reached by the level through GamePlay::handOver; this one
  // is not in that list.
  values.watch("mainmenu.Truckcontrolindex", mainmenu::Truckcontrolindex);
  values.watch("GamePlay.timebool", GamePlay::timebool);
  values.watch("GamePlay.airtime", GamePlay::airtime);
  values.watch("GamePlay.Planethrottle", GamePlay::Planethrottle);
  values.watch("GamePlay.controlindex", GamePlay::controlindex);
  values.watch("GamePlay.controlaero", GamePlay::controlaero);
  values.watch("PlayerScript.gfail", PlayerScript::gfail);
}

}  // namespace scenes
