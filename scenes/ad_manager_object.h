#pragma once
// The advertising controller's object, "AdManager", added to the boot scene. Each load of
// the boot scene adds one; only the first of the run stays (the others destroy themselves).

#include "platform/core/engine.h"

namespace scenes {

engine::Object& addAdManager(engine::Engine& engine);

}  // namespace scenes
