#pragma once
// The input service: the engine's input state (keys, mouse, touches, pointer listeners, the
// mobile-platform flag). At each frame's input phase it ends the previous frame's one-frame
// states (back key down, mouse button down/up, mouse axes, ended touches), applies the
// queued input and delivers the pointer events (pointer_input.h). The engine makes it on
// the first use of any input function; a fresh engine has no input at all:
//
//   engine::input::pressBackKey(game);   // game.use<engine::InputService>() behind it

#include <memory>

#include "platform/core/service.h"

namespace engine {

class Engine;

namespace input::detail {
struct InputState;
}

class InputService : public EngineService {
 public:
  InputService();
  ~InputService() override;

  void input() override;

  /// The state the input files share (internal to platform/input).
  input::detail::InputState& state() { return *state_; }

 private:
  std::unique_ptr<input::detail::InputState> state_;
};

}  // namespace engine
