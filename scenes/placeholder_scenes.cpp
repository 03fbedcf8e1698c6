// The gameplay scene until its controller is built: it logs that it started, so a run
// shows the scene change.

#include "platform/core/log.h"
#include "scenes/game_scenes.h"

namespace scenes {
namespace {
class SceneStartLog : public engine::Component {
 public:
  explicit SceneStartLog(const char* line) : line_(line) {}
  void onStart() override { engine::log::info(line_); }

 private:
  const char* line_;
};
}  // namespace

void buildGameplayScene(engine::Engine& engine) {
  engine.createObject("GamePlay").add<SceneStartLog>("Gameplay scene started");
}

}  // namespace scenes
