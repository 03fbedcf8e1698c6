/*
 * Steps an index through a list of objects, hiding them all before showing one, so the previous
 * checkpoint does not stay visible.
 */
#include "flow/checkpoint_manager.h"

void CheckpointManager::hideAll() {
  for (const auto& c : checkpoints)
    if (engine::Object* o = c.get()) o->setActive(false);
}

engine::Routine CheckpointManager::Start() {
  hideAll();
  if (!checkpoints.empty())
    if (engine::Object* first = checkpoints[0].get()) first->setActive(true);
  // Nothing follows this wait; the co_await is what makes the function a coroutine, as its return
  // type needs.
  co_await engine::EndOfFrame{};
}

void CheckpointManager::onStart() { startRoutine(Start()); }

void CheckpointManager::NextCheckpoint() {
  ++currentCheckpoint;
  hideAll();
  if (currentCheckpoint >= 0 && static_cast<size_t>(currentCheckpoint) < checkpoints.size())
    if (engine::Object* next = checkpoints[static_cast<size_t>(currentCheckpoint)].get())
      next->setActive(true);
}

std::span<const engine::Method> CheckpointManager::methods() const {
  static constexpr engine::Method list[] = {engine::method<&CheckpointManager::Start>("Start")};
  return list;
}
