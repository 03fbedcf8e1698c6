#pragma once
// `--level N [--truck T]`: once the boot scene has opened the menu for the first time, the
// run goes straight on to the gameplay scene on level N with truck T, as if both had been
// chosen in the menu (the level is saved as the last one chosen, as the carousel does).

#include "platform/core/service.h"

namespace engine {
class Engine;
}

class LevelShortcut : public engine::EngineService {
 public:
  LevelShortcut(engine::Engine& engine, int level, int truck);
  void sceneActivated(int sceneIndex) override;

 private:
  engine::Engine* engine_;
  int level_;
  int truck_;
  bool done_ = false;
};
