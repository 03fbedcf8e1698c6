#pragma once
// The run-wide class values that scripts may check with `expect field CLASS.FIELD V`.

#include "platform/core/engine.h"

namespace scenes {

/// Lists the menu controller's, the level controller's and the mission rules' class-wide
/// hand-over values on `engine`'s table, under "mainmenu.currentlevel" and the like.
void listClassValues(engine::Engine& engine);

}  // namespace scenes
