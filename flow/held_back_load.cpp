/*
 * Splits the load in two: the routine starts it and holds activation back, and the frame step,
 * sharing sceneLoadingOperation, later releases it.
 */
#include "flow/held_back_load.h"

#include <string>

engine::Routine HeldBackLoad::LoadLevelAsync(engine::Engine& engine, float waitSeconds,
                                             int targetScene) {
  co_await engine::WaitSeconds{waitSeconds};
  sceneLoadingOperation = engine.loadSceneAsync(targetScene);
  if (!sceneLoadingOperation) co_return;  // unknown scene: logged by the loader
  // Without this the target scene could take over before progressStep has moved the bar.
  sceneLoadingOperation->allowSceneActivation = false;
  // Ends in practice with this scene, which the activated target replaces.
  while (!(sceneLoadingOperation->isDone() && sceneLoadingOperation->progress() >= 0.9f))
    co_await engine::NextFrame{};
}

void HeldBackLoad::progressStep(float frameTime) {
  if (!sceneLoadingOperation) return;
  engine::SceneLoad& op = *sceneLoadingOperation;
  // The lead lets the bar overtake the loader: at progress 0.5 it heads for 0.7, whereas aiming at
  // 0.5 itself would never satisfy the release test below.
  const float target = op.progress() + kBarLead;
  loadingBar->setFillAmount(
      engine::moveTowards(loadingBar->fillAmount(), target, frameTime * kBarSpeed));
  const float fill = loadingBar->fillAmount();
  LoadingText->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
  if (fill > op.progress()) op.allowSceneActivation = true;
}
