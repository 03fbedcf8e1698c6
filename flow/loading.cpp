/*
 * Start queues a delayed call by name, which launches the held-back load as a routine; each frame
 * then advances its bar.
 */
#include "flow/loading.h"

void Loading::onStart() { invoke("LoadMainMenu", kCallDelay); }

void Loading::LoadMainMenu() { startRoutine(LoadLevelAsync(engine(), kWait, kMenuScene)); }

void Loading::onFrame() { progressStep(engine().clock().deltaTime()); }

std::span<const engine::Method> Loading::methods() const {
  // The name must match the string given to invoke.
  static constexpr engine::Method list[] = {engine::method<&Loading::LoadMainMenu>("LoadMainMenu")};
  return list;
}
