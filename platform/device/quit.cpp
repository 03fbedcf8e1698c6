/*
 * Holds one flag per engine: quitApplication() raises it, and reading it with quitRequested() does
 * not clear it, so a request stands until resetQuitRequest().
 */
#include "platform/device/quit.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
struct QuitState : EngineService {
  bool requested = false;
};
}  // namespace

void quitApplication(Engine& engine) {
  engine.use<QuitState>().requested = true;
  log::info("Application quit requested");
}

bool quitRequested(Engine& engine) { return engine.use<QuitState>().requested; }
void resetQuitRequest(Engine& engine) { engine.use<QuitState>().requested = false; }

}  // namespace engine
