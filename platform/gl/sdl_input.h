#pragma once
// Turns SDL events into the platform's input: the mouse and fingers become pointer actions
// on the reference screen, the arrow keys and WASD drive the "Horizontal" and "Vertical"
// axes (the driving and flying axes), a game controller's left stick and triggers the same
// axes, Escape (or the controller's B and Back buttons) the back key. The window's close
// button asks the application to quit, as the quit command does.
// With player input off (a script runs in the window) only closing and resizing count.

#include <map>
#include <memory>

#include "platform/core/math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::gl {

class InputRecorder;
class Window;

class SdlInput {
 public:
  SdlInput(Engine& engine, Window& window, bool playerInput, InputRecorder* recorder);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Handles every pending event; the actions take effect at the next frame's input phase.
  void pollEvents();

 private:
  void handle(const SDL_Event& e);
  void pointer(int phase, Vec2 windowPoint, int pointerId);
  void updateAxes();
  void setAxis(const char* name, float value, float& written);

  Engine& engine_;
  Window& window_;
  bool playerInput_;
  InputRecorder* recorder_;
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;  // SDL finger id -> pointer id
  int left_ = 0, right_ = 0, up_ = 0, down_ = 0;
  float padX_ = 0, padY_ = 0, padThrottle_ = 0;
  float writtenHorizontal_ = 0, writtenVertical_ = 0;
  std::map<int, void*> controllers_;  // joystick instance id -> SDL_GameController
};

}  // namespace engine::gl
