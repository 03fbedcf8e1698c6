#include "platform/core/hook_lists.h"

#include <exception>

#include "platform/core/engine.h"

namespace engine {

HookLists::HookLists() {
  for (auto& list : lists_) list.reserve(256);
}

void HookLists::add(Component& c) {
  for (int h = 0; h < kHookCount; ++h) {
    if (!(c.hooks_ & (1u << h)) || c.slots_[h] >= 0) continue;
    c.slots_[h] = static_cast<int32_t>(lists_[h].size());
    lists_[h].push_back(&c);
  }
}

void HookLists::remove(Component& c) {
  for (int h = 0; h < kHookCount; ++h) {
    if (c.slots_[h] < 0) continue;
    lists_[h][static_cast<size_t>(c.slots_[h])] = nullptr;
    c.slots_[h] = -1;
    ++holes_;
  }
}

void HookLists::closeHoles() {
  for (int h = 0; h < kHookCount; ++h) {
    auto& list = lists_[h];
    size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->slots_[h] = static_cast<int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
  holes_ = 0;
}

namespace {

// How many calls ahead a pass asks for a component's memory (measured in core_bench).
constexpr size_t kAhead = 24;

/// One pass over one hook's list. The hook is a template argument, so the loop holds
/// nothing but the indirect calls; the handler sits outside it, and a pass that a hook's
/// error interrupts goes on with the next component.

template <void (Component::*kHook)()>
void runPass(std::vector<Component*>& list, const char* name, Engine& engine) {
  const size_t n = list.size();
  size_t i = 0;
  while (i < n) {
    Component* current = nullptr;
    try {
      for (; i < n; ++i) {
        // Components sit beside their objects, far apart in memory: ask for one a few
        // calls ahead, so that it is on its way while these run.
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        current = list[i];
        if (current) (current->*kHook)();
      }
    } catch (...) {
      engine.reportError(*current, name, std::current_exception());
      ++i;
    }
  }
}

}  // namespace

void HookLists::run(Hook hook, Engine& engine) {
  auto& list = lists_[static_cast<int>(hook)];
  switch (hook) {
    case Hook::Frame: runPass<&Component::onFrame>(list, "onFrame", engine); break;
    case Hook::AfterFrame: runPass<&Component::onAfterFrame>(list, "onAfterFrame", engine); break;
    case Hook::PhysicsStep:
      runPass<&Component::onPhysicsStep>(list, "onPhysicsStep", engine);
      break;
  }
}

}  // namespace engine
