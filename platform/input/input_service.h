#pragma once
// The input service: at each frame's input phase it ends the previous frame's one-frame
// states (back key down, mouse button down/up, mouse axes, ended touches), applies the
// queued input and delivers the pointer events (pointer_input.h). Add one per engine:
//
//   engine::Engine game;
//   engine::InputService input(game);   // adds itself; removes itself when destroyed
//
// All input state is class-wide; resetInput() puts it back to its start for fixtures.

#include "platform/core/service.h"

namespace engine {

class Engine;

class InputService : public EngineService {
 public:
  /// Adds itself to `engine`; it leaves again when either of the two is destroyed.
  explicit InputService(Engine& engine);

  void input() override;
};

/// Clears every queued action and all input state: no keys, no touches, mouse at (0,0) with
/// no buttons, no listeners, desktop platform.
void resetInput();

}  // namespace engine
