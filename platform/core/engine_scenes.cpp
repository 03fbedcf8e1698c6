// Scene changes: a load asked for between frames replaces the scene at once; one asked for
// during a frame, or while a scene is being changed, waits for the end of the frame.

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void Engine::registerScene(int buildIndex, SceneBuilder builder) {
  scenes_.add(buildIndex, std::move(builder));
}

void Engine::loadScene(int buildIndex) {
  if (tearingDown_) return;  // from an onDestroy while the engine shuts down
  if (!hasScene(buildIndex)) {
    log::error("There is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Asked for while a scene is being changed (from an onCreate, onEnable or onDestroy it
  // runs): wait until the end of the next frame rather than tear down the scene mid-change.
  if (inFrame_ || changingScene_) {
    scenes_.requestAtEndOfFrame(buildIndex);
  } else {
    activateScene(buildIndex);
  }
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex) {
  if (!hasScene(buildIndex)) {
    log::error("There is no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return scenes_.startAsync(buildIndex, clock_.frameCount());
}

void Engine::activatePendingScene() {
  std::shared_ptr<SceneLoad> async;
  const int index = scenes_.takeDue(clock_.frameCount(), async);
  if (index < 0) return;
  activateScene(index);
  if (async) SceneLoader::finish(*async);
}

void Engine::activateScene(int buildIndex) {
  changingScene_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object& o = objects_.at(i);
    if (!o.parent_ && !o.survives_) markDestroyed(o);
  }
  processDestructions();
  activeScene_ = buildIndex;

  const size_t firstNew = objects_.size();
  building_ = true;
  try {
    scenes_.build(buildIndex, *this);
  } catch (...) {  // anything: building_ must not stay set
    log::error("Building scene " + std::to_string(buildIndex) +
               " failed: " + describe(std::current_exception()));
  }
  building_ = false;
  // Create and enable the new objects, roots in creation order, each subtree depth first.
  std::vector<Object*> roots;
  for (size_t i = firstNew; i < objects_.size(); ++i)
    if (!objects_.at(i).parent_) roots.push_back(&objects_.at(i));
  for (Object* root : roots)
    if (!root->destroyPending_) activateTree(*root);
  changingScene_ = false;
  char line[96];
  std::snprintf(line, sizeof line, "Scene %d active at %.3f s (frame %llu)", buildIndex,
                clock_.time(), static_cast<unsigned long long>(clock_.frameCount()));
  log::info(line);
  forEachService([&](EngineService& s) { s.sceneActivated(buildIndex); });
}

}  // namespace engine
