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

void HookLists::run(Hook hook, Engine& engine) {
  auto& list = lists_[static_cast<int>(hook)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      switch (hook) {
        case Hook::Frame: c->onFrame(); break;
        case Hook::AfterFrame: c->onAfterFrame(); break;
        case Hook::PhysicsStep: c->onPhysicsStep(); break;
      }
    } catch (...) {
      static constexpr const char* kNames[] = {"onFrame", "onAfterFrame", "onPhysicsStep"};
      engine.reportError(*c, kNames[static_cast<int>(hook)], std::current_exception());
    }
  }
}

}  // namespace engine
