/*
 * Answers mouse queries for the current frame: position and buttons from the shared input state,
 * movement from the engine's Axes. addMouseAxis() only adds to a queued sum, which the next input
 * phase takes and clears.
 */
#include "platform/input/mouse.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/axes.h"
#include "platform/input/input_state.h"

namespace engine::input {

namespace {
// Must be tested before the cast to size_t, which would turn -1 into a huge index; the && in the
// callers makes a bad button read false.
bool validButton(int button) { return button >= 0 && button < detail::kMouseButtons; }
}  // namespace

Vec2 mousePosition(Engine& engine) { return detail::state(engine).mousePosition; }

bool mouseButton(Engine& engine, int button) {
  return validButton(button) && detail::state(engine).mouseHeld[static_cast<size_t>(button)];
}
bool mouseButtonDown(Engine& engine, int button) {
  return validButton(button) && detail::state(engine).mouseDown[static_cast<size_t>(button)];
}
bool mouseButtonUp(Engine& engine, int button) {
  return validButton(button) && detail::state(engine).mouseUp[static_cast<size_t>(button)];
}

bool isMouseAxis(std::string_view name) { return name == "Mouse X" || name == "Mouse Y"; }

float mouseAxis(Engine& engine, std::string_view name) {
  return isMouseAxis(name) ? engine.use<Axes>().get(name) : 0.0f;
}

void addMouseAxis(Engine& engine, std::string_view name, float value) {
  auto& s = detail::state(engine);
  // Calls before the same input phase add up: 0.5 and then 0.25 queue 0.75.
  if (name == "Mouse X")
    s.queuedMouseAxes.x += value;
  else if (name == "Mouse Y")
    s.queuedMouseAxes.y += value;
  else
    log::warning("Unknown mouse axis \"" + std::string(name) + "\" ignored");
}

}  // namespace engine::input
