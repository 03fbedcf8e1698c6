#pragma once
// Handle of an asynchronous scene load. Loading runs over a few frames; progress stops at
// 0.9 while `allowSceneActivation` is false, and done becomes true only once the new scene
// is active (progress then reads 1).

namespace engine {

class SceneLoad {
 public:
  explicit SceneLoad(int sceneIndex) : sceneIndex_(sceneIndex) {}

  int sceneIndex() const { return sceneIndex_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

  /// While false the loaded scene waits at progress 0.9; once true it takes over as soon
  /// as its loading completes.
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  int sceneIndex_;
  float progress_ = 0;
  bool done_ = false;
  unsigned long long startFrame_ = 0;
};

}  // namespace engine
