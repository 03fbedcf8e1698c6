/*
 * Reaches the shared input state through the InputService that owns it.
 */
#include "platform/input/input_state.h"

#include "platform/input/input_service.h"

namespace engine::input::detail {

InputState& state(Engine& engine) { return engine.use<InputService>().state(); }

}  // namespace engine::input::detail
