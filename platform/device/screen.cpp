/*
 * Stores one flag per engine; setting it makes no system call, so a front end has to read it.
 */
#include "platform/device/screen.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
struct ScreenState : EngineService {
  bool keepAwake = false;
};
}  // namespace

bool keepScreenAwake(Engine& engine) { return engine.use<ScreenState>().keepAwake; }
void setKeepScreenAwake(Engine& engine, bool on) { engine.use<ScreenState>().keepAwake = on; }

}  // namespace engine
