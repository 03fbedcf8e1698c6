#pragma once
// Parameterless callbacks bound to a component, and events that hold an ordered list of
// them. The flight stage's class-wide events (fuel low, fuel empty, pickup collected) are
// of this kind:
//   subscribe    appends a handler (the same one twice is called twice);
//   unsubscribe  removes the first handler equal to the given one: same target, same
//                operation, so a handler made afresh removes the one subscribed earlier;
//                one that is not in the list changes nothing;
//   raise        calls every handler in subscription order.
// Targets are held weakly: a handler whose component has been destroyed is dropped
// instead of called. Handlers may subscribe and unsubscribe while the event is raised;
// the raise calls the list as it stood when it began, skipping those removed meanwhile.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace flight {

class Action {
 public:
  Action() = default;
  /// A handler that calls `M` (a member of the component class C) on `target`.
  template <auto M, class C>
  static Action bind(C& target) {
    Action a;
    a.target_ = engine::Ref<engine::Component>(&target);
    a.raw_ = &target;
    a.call_ = [](engine::Component& c) { (static_cast<C&>(c).*M)(); };
    return a;
  }

  /// The target is still alive.
  bool live() const { return static_cast<bool>(target_); }
  /// Calls the operation on its target; nothing when the target is gone.
  void operator()() const {
    if (engine::Component* c = target_.get()) call_(*c);
  }
  /// Same target and same operation.
  friend bool operator==(const Action& a, const Action& b) {
    return a.raw_ == b.raw_ && a.call_ == b.call_;
  }

 private:
  engine::Ref<engine::Component> target_;
  const engine::Component* raw_ = nullptr;  // identity only, never followed
  void (*call_)(engine::Component&) = nullptr;
};

class ActionEvent {
 public:
  void subscribe(Action handler);
  void unsubscribe(const Action& handler);
  /// Handlers whose target is alive.
  bool hasHandlers() const;
  size_t handlerCount() const;
  /// Calls the handlers in subscription order; a raise with no handler does nothing.
  void raise();
  /// Drops every handler (process start; test fixtures).
  void clear() { handlers_.clear(); }

 private:
  void dropDead();
  std::vector<Action> handlers_;
};

}  // namespace flight
