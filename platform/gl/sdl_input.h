#pragma once
// Turns SDL events into the platform's input: the mouse and fingers become pointer actions
// on the reference screen; keys become key presses by SDL's name for them ("Return", "Left
// Shift", "A"), a game controller's buttons "Pad A" ... and its sticks and triggers "Pad
// LeftX" ... (platform/input/keys.h). What a key does is the controls file's business
// (platform/input/controls.h), not this layer's. A key held down repeats in SDL; a repeat is
// no new press. The window's close button asks the application to quit, as the quit command
// does. With player input off (a script runs in the window) only closing and resizing count.

#include <map>
#include <memory>
#include <set>
#include <string>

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
  void key(const char* name, bool down);
  void padAxis(const char* name, float value);
  /// Lets go of every controller button and stick (a controller was unplugged).
  void releasePad();

  Engine& engine_;
  Window& window_;
  bool playerInput_;
  InputRecorder* recorder_;
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;      // SDL finger id -> pointer id
  std::map<std::string, float> padAxes_;  // the analog values last queued, by name
  std::set<std::string> padButtons_;      // controller buttons held
  std::map<int, void*> controllers_;      // joystick instance id -> SDL_GameController
};

}  // namespace engine::gl
