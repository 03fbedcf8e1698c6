/*
 * Picks at most one scene to take over at the end of a frame. startAsync() queues a load,
 * takeDue() advances the queue and hands over a load that is ready, and finish() completes it.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <utility>

namespace engine {

// A negative count would wrap to a huge unsigned one, so it is raised to 1 before the cast.
SceneLoader::SceneLoader(int loadFrames)
    : loadFrames_(static_cast<uint64_t>(std::max(1, loadFrames))) {}

void SceneLoader::add(int buildIndex, SceneBuilder builder) {
  builders_[buildIndex] = std::move(builder);
}

std::shared_ptr<SceneLoad> SceneLoader::startAsync(int buildIndex, uint64_t frame) {
  auto load = std::make_shared<SceneLoad>(buildIndex);
  load->startFrame_ = frame;
  asyncLoads_.push_back(load);
  return load;
}

int SceneLoader::takeDue(uint64_t frame, std::shared_ptr<SceneLoad>& async) {
  async.reset();
  // Asynchronous progress stands still on this path; the next call catches up, as it counts from
  // startFrame_.
  if (pending_ >= 0) return std::exchange(pending_, -1);
  // Progress comes from the frames run, not from a float sum that can fall short of 0.9
  // and cost an extra frame.
  std::shared_ptr<SceneLoad> ready;
  for (auto& load : asyncLoads_) {
    if (load->startFrame_ >= frame) continue;
    const uint64_t ran = frame - load->startFrame_;
    // With 4 load frames and a start in frame 10, frame 12 gives 0.45 and frame 14 gives 0.9.
    load->progress_ = ran >= loadFrames_
                          ? 0.9f
                          : 0.9f * static_cast<float>(ran) / static_cast<float>(loadFrames_);
    if (!ready && load->progress_ >= 0.9f && load->allowSceneActivation) ready = load;
  }
  if (!ready) return -1;
  std::erase(asyncLoads_, ready);
  async = ready;
  return ready->sceneIndex_;
}

void SceneLoader::finish(SceneLoad& load) {
  load.progress_ = 1.0f;
  load.done_ = true;
}

}  // namespace engine
