#include "platform/input/mobile_platform.h"

#include "platform/input/input_state.h"

namespace engine::input {

bool isMobilePlatform() { return detail::state().mobile; }
void setMobilePlatform(bool mobile) { detail::state().mobile = mobile; }

}  // namespace engine::input
