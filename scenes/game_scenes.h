#pragma once
// The game's three scenes by build index: 0 boot, 1 menu, 2 gameplay.

#include "platform/core/engine.h"

namespace scenes {

inline constexpr int kBoot = 0;
inline constexpr int kMenu = 1;
inline constexpr int kGameplay = 2;

/// Registers the builders of all three scenes with `engine`, and lists the class-wide values
/// scripts may check (class_value_table.h).
void registerGameScenes(engine::Engine& engine);

/// Puts the class-wide values of the scenes' components (the menu's run-wide choices, the
/// level controller, mission rules, endless road, driver input, camera and tween defaults)
/// back to their start values, so a test or benchmark run begins where a fresh game does.
void resetClassValues();

void buildBootScene(engine::Engine& engine);
void buildMenuScene(engine::Engine& engine);
void buildGameplayScene(engine::Engine& engine);

}  // namespace scenes
