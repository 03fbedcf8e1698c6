#include "platform/device/quit.h"

#include "platform/core/log.h"

namespace engine {

namespace {
bool g_quitRequested = false;
}

void quitApplication() {
  g_quitRequested = true;
  log::info("Application quit requested");
}

bool quitRequested() { return g_quitRequested; }
void resetQuitRequest() { g_quitRequested = false; }

}  // namespace engine
