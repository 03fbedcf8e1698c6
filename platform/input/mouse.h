#pragma once
// The mouse, as of the current frame: position, buttons and movement. Updated at the input
// phase from the queued pointer actions while the mobile-platform flag is off.
// The axes "Mouse X" and "Mouse Y" (virtual axes of axes.h, written by the InputService at
// each input phase) are the frame's movement in pixels times kMouseAxisPerPixel plus what
// addMouseAxis() queued, so they read 0 in a frame without movement.

#include <string_view>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace engine::input {

/// Axis units per pixel of mouse movement.
inline constexpr float kMouseAxisPerPixel = 0.1f;

Vec2 mousePosition(Engine& engine);
/// Button 0 is the primary button. Held / went down this frame / went up this frame.
bool mouseButton(Engine& engine, int button);
bool mouseButtonDown(Engine& engine, int button);
bool mouseButtonUp(Engine& engine, int button);

/// The engine's axis "Mouse X" or "Mouse Y" (the frame's movement); 0 for any other name.
float mouseAxis(Engine& engine, std::string_view name);
/// Whether `name` is one of the mouse axes.
bool isMouseAxis(std::string_view name);
/// Adds to the next frame's mouse axis `name` without moving the pointer (scripts, tests).
/// Unknown names are refused with a log line.
void addMouseAxis(Engine& engine, std::string_view name, float value);

}  // namespace engine::input
