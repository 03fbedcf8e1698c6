#include "scenes/game_scenes.h"

namespace scenes {

void registerGameScenes(engine::Engine& engine) {
  engine.registerScene(kBoot, buildBootScene);
  engine.registerScene(kMenu, buildMenuScene);
  engine.registerScene(kGameplay, buildGameplayScene);
}

}  // namespace scenes
