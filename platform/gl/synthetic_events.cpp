/*
 * Fills in SDL events by hand and pushes them to the queue that real input uses; resizing instead
 * goes through the X server.
 */
#include "platform/gl/synthetic_events.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/gl/window.h"

namespace engine::gl {

// The event is zeroed first and SDL_PushEvent copies it, so a local is enough. Nothing reaches the
// game until the queue is next polled.
void pushMouseButton(const Window& window, int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window.id();
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushMouseMove(const Window& window, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window.id();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void pushClick(const Window& window, int x, int y) {
  pushMouseButton(window, x, y, true);
  pushMouseButton(window, x, y, false);
}

// The name is looked up before anything is pushed, so an unknown one leaves the queue untouched.
bool pushKey(const Window& window, const std::string& keyName, bool down, bool repeat) {
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window.id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
  return true;
}

bool resizeFromOutside(const Window& window, int width, int height) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the call, as it tells which layout of the
  // struct the caller was built with.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(window.id()), &info) ||
      info.subsystem != SDL_SYSWM_X11)
    return false;
  // A connection of its own, as another program's would be: the request bypasses SDL.
  Display* other = XOpenDisplay(nullptr);
  if (!other) return false;
  XResizeWindow(other, info.info.x11.window, static_cast<unsigned>(width),
                static_cast<unsigned>(height));
  // Waits until the server has processed the request before the connection closes. SDL learns of
  // the new size through its own connection, when events are next pumped.
  XSync(other, False);
  XCloseDisplay(other);
  return true;
}

}  // namespace engine::gl
