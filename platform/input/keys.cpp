/*
 * The queue functions append to lists in the shared input state, while the readers look only at
 * the current frame's sets and maps. InputService::input() moves one into the other, so a queued
 * change stays invisible until then.
 */
#include "platform/input/keys.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"

namespace engine::input {

void queueKey(Engine& engine, std::string_view name, bool down) {
  detail::state(engine).queuedKeys.emplace_back(std::string(name), down);
}

void queuePadAxis(Engine& engine, std::string_view name, float value) {
  // std::clamp would let NaN through; infinities also become 0, not full deflection.
  if (!std::isfinite(value)) value = 0;
  detail::state(engine).queuedPadAxes.emplace_back(std::string(name),
                                                   std::clamp(value, -1.0f, 1.0f));
}

bool keyHeld(Engine& engine, std::string_view name) {
  return detail::state(engine).keysHeld.contains(name);
}

bool keyDown(Engine& engine, std::string_view name) {
  return detail::state(engine).keysDown.contains(name);
}

float padAxis(Engine& engine, std::string_view name) {
  const auto& axes = detail::state(engine).padAxes;
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

float padAxisBefore(Engine& engine, std::string_view name) {
  // Copied from padAxes before the queued values are applied, so comparing both maps shows what
  // changed at this input phase.
  const auto& axes = detail::state(engine).padAxesBefore;
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

std::vector<std::string> keysHeld(Engine& engine) {
  const auto& held = detail::state(engine).keysHeld;
  return {held.begin(), held.end()};
}

}  // namespace engine::input
