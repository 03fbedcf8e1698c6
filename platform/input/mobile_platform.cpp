/*
 * Reads and sets the flag that makes pointer actions move touches instead of the mouse.
 */
#include "platform/input/mobile_platform.h"

#include "platform/input/input_state.h"

namespace engine::input {

bool isMobilePlatform(Engine& engine) { return detail::state(engine).mobile; }
void setMobilePlatform(Engine& engine, bool mobile) { detail::state(engine).mobile = mobile; }

}  // namespace engine::input
