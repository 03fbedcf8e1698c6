#include "platform/input/mouse.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/axes.h"
#include "platform/input/input_state.h"

namespace engine::input {

namespace {
bool validButton(int button) { return button >= 0 && button < detail::kMouseButtons; }
}  // namespace

Vec2 mousePosition() { return detail::state().mousePosition; }

bool mouseButton(int button) {
  return validButton(button) && detail::state().mouseHeld[static_cast<size_t>(button)];
}
bool mouseButtonDown(int button) {
  return validButton(button) && detail::state().mouseDown[static_cast<size_t>(button)];
}
bool mouseButtonUp(int button) {
  return validButton(button) && detail::state().mouseUp[static_cast<size_t>(button)];
}

bool isMouseAxis(std::string_view name) { return name == "Mouse X" || name == "Mouse Y"; }

float mouseAxis(std::string_view name) { return isMouseAxis(name) ? Axes::get(name) : 0.0f; }

void addMouseAxis(std::string_view name, float value) {
  auto& s = detail::state();
  if (name == "Mouse X")
    s.queuedMouseAxes.x += value;
  else if (name == "Mouse Y")
    s.queuedMouseAxes.y += value;
  else
    log::warning("Unknown mouse axis \"" + std::string(name) + "\" ignored");
}

}  // namespace engine::input
