#include "platform/input/input_state.h"

#include "platform/input/axes.h"
#include "platform/input/input_service.h"

namespace engine {

namespace input::detail {
InputState& state() {
  static InputState s;
  return s;
}
}  // namespace input::detail

void resetInput() {
  input::detail::state() = input::detail::InputState{};
  Axes::set("Mouse X", 0.0f);
  Axes::set("Mouse Y", 0.0f);
}

}  // namespace engine
