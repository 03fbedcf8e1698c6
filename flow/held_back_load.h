#pragma once
// The held-back scene load shared by the boot scene, the menu and the level controller:
// after a short wait the target scene loads with its activation held back, and a
// per-frame progress step moves a bar and a percentage and releases the activation as soon
// as the bar is ahead of the loader.
//
// A controller inherits these fields next to its component base, starts
// `LoadLevelAsync(...)` as a routine of its own and calls `progressStep` every frame.

#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class HeldBackLoad {
 public:
  /// Empty until the load starts; the progress step runs only while it is set.
  std::shared_ptr<engine::SceneLoad> sceneLoadingOperation;
  engine::Ref<engine::Image> loadingBar;
  engine::Ref<engine::Text> LoadingText;

  /// Waits `waitSeconds` (scaled), starts the held-back load of `targetScene`, then waits
  /// frame by frame until the load is done.
  engine::Routine LoadLevelAsync(engine::Engine& engine, float waitSeconds, int targetScene);
  /// The per-frame step; does nothing until the load has started.
  void progressStep(float frameTime);

  /// How fast the bar may move, in fill per second of scaled time, and how far it leads.
  static constexpr float kBarSpeed = 0.5f;
  static constexpr float kBarLead = 0.2f;
};
