#pragma once
// The per-frame hook lists: for each of onFrame, onAfterFrame and onPhysicsStep, the running
// components whose class overrides it, in the order they began running. A component that
// stops leaves a hole, so a pass under way never shifts; holes are closed by compact() at
// the end of the frame. Only the hooks a class overrides put it on a list.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Engine;

class HookLists {
 public:
  HookLists();

  /// Puts `c` on the list of every per-frame hook its class overrides (once).
  void add(Component& c);
  void remove(Component& c);
  /// Runs `hook` on every component listed when the pass begins; one that begins running
  /// during the pass waits for the next. Errors go to `engine`'s error path.
  void run(Hook hook, Engine& engine);
  void compact() {
    if (holes_ > 0) closeHoles();
  }

 private:
  void closeHoles();
  std::vector<Component*> lists_[kHookCount];
  size_t holes_ = 0;
};

}  // namespace engine
