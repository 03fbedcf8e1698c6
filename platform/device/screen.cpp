#include "platform/device/screen.h"

namespace engine {
namespace {
bool g_keepAwake = false;
}
bool keepScreenAwake() { return g_keepAwake; }
void setKeepScreenAwake(bool on) { g_keepAwake = on; }
}  // namespace engine
