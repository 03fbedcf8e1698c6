#pragma once
// Builds a checked level file's objects under the level's slot of `LevelsLevel`, with their
// transforms, looks, colliders and components, and wires what the level controller and the
// mission rules need from them (the crane timelines, the vehicles' panels).

#include "flow/game_play.h"
#include "platform/core/engine.h"
#include "scenes/level_file.h"

namespace scenes {

/// What the vehicles of a level are wired to.
struct VehicleWiring {
  engine::Object* levelCompletePanel = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Object* explosionEffect = nullptr;
  engine::Object* waterEffect = nullptr;
  engine::Text* coinsEarnedText = nullptr;
  engine::Text* levelTimeText = nullptr;
};

void buildLevel(engine::Engine& e, const LevelData& level, engine::Object& slot,
                GamePlay& controller, const VehicleWiring& wiring);

}  // namespace scenes
