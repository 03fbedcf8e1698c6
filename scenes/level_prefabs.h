#pragma once
// The prefabs a level file places by name ("prefab": "bus"): one table from name to maker,
// which the level file's reader checks names against and the level builder makes from.

#include <span>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

class GamePlay;

namespace scenes {

struct VehicleWiring;

/// What a prefab is made with.
struct PrefabContext {
  engine::Engine& engine;
  GamePlay& controller;
  const VehicleWiring& wiring;
};

struct LevelPrefab {
  const char* name;
  /// Builds the prefab's parts and components on `root`, the level file's object.
  void (*make)(const PrefabContext& context, engine::Object& root);
  /// Objects the prefab makes that other objects of the level may name (a station's doors).
  std::span<const char* const> madeObjects;
};

/// Every prefab, in the order a message lists them.
std::span<const LevelPrefab> levelPrefabs();
/// The prefab called `name`; nullptr for none.
const LevelPrefab* findLevelPrefab(std::string_view name);
/// "truck_rig, bus, arrows, ring or pickup".
std::string levelPrefabNames();

}  // namespace scenes
