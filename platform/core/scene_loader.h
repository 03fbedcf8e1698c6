#pragma once
// The engine's scene loader: the registered scene builders by build index, and the loads
// waiting for the end of a frame. A load asked for during a frame waits for the frame's end
// (the last one asked for wins); an asynchronous load progresses with the frames run from
// the one after it started and becomes due once loaded and released. The engine asks for
// the scene due at the end of each frame and activates it.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_load.h"

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

class SceneLoader {
 public:
  /// An asynchronous load takes `loadFrames` frames (at least 1) to reach 0.9.
  explicit SceneLoader(int loadFrames);

  void add(int buildIndex, SceneBuilder builder);
  bool has(int buildIndex) const { return builders_.count(buildIndex) > 0; }
  /// Builds scene `buildIndex` (which must be registered) into `engine`.
  void build(int buildIndex, Engine& engine) const { builders_.at(buildIndex)(engine); }

  /// Asks for `buildIndex` at the end of the frame, in place of any load asked for before.
  void requestAtEndOfFrame(int buildIndex) { pending_ = buildIndex; }
  /// Starts an asynchronous load of `buildIndex` in frame `frame`.
  std::shared_ptr<SceneLoad> startAsync(int buildIndex, uint64_t frame);

  /// The scene to activate at the end of frame `frame`, or -1: a load asked for during the
  /// frame, else the first asynchronous load that is loaded and released (handed back in
  /// `async`, to be finished once its scene is active). Updates the loads' progress.
  int takeDue(uint64_t frame, std::shared_ptr<SceneLoad>& async);
  /// Marks `load` done: its scene is active.
  static void finish(SceneLoad& load);

 private:
  std::unordered_map<int, SceneBuilder> builders_;
  uint64_t loadFrames_;
  int pending_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
};

}  // namespace engine
