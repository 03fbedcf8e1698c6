/*
 * Reads one back-key flag and sets another: a press is queued, not down at once.
 */
#include "platform/input/back_key.h"

#include "platform/input/input_state.h"

namespace engine::input {

bool backKeyDown(Engine& engine) { return detail::state(engine).backDown; }
void pressBackKey(Engine& engine) { detail::state(engine).backQueued = true; }

}  // namespace engine::input
