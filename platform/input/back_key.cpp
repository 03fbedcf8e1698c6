#include "platform/input/back_key.h"

#include "platform/input/input_state.h"

namespace engine::input {

bool backKeyDown() { return detail::state().backDown; }
void pressBackKey() { detail::state().backQueued = true; }

}  // namespace engine::input
