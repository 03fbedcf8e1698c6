#pragma once
// Puts the events a real mouse or keyboard makes into the window's event queue, so tests and
// benchmarks drive the whole input path (SDL event, window pixel, reference screen, pointer
// action) without a person at the machine. Points are window pixels from the top left, as
// SDL reports them; keys are SDL key names ("Left", "Escape", "W").

#include <string>

namespace engine::gl {

class Window;

void pushMouseButton(const Window& window, int x, int y, bool down);
void pushMouseMove(const Window& window, int x, int y);
/// A left click: press and release at the same point.
void pushClick(const Window& window, int x, int y);
/// False when SDL knows no key of that name. `repeat` makes it the repeat SDL sends while a
/// key is held.
bool pushKey(const Window& window, const std::string& keyName, bool down, bool repeat = false);
/// Resizes the window as the window manager or another program would, past the size limits
/// the game gave the window (X allows up to 32767 a side). False when the window is not on
/// an X display.
bool resizeFromOutside(const Window& window, int width, int height);

}  // namespace engine::gl
