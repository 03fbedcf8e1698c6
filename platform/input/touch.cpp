/*
 * Gives read access by index to the touch list in the engine's input state.
 */
#include "platform/input/touch.h"

#include "platform/input/input_state.h"

namespace engine::input {

int touchCount(Engine& engine) { return static_cast<int>(detail::state(engine).touches.size()); }

Touch touch(Engine& engine, int index) {
  const auto& touches = detail::state(engine).touches;
  // Tested while still signed, since a negative index would become huge as size_t.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<size_t>(index)];
}

}  // namespace engine::input
