#pragma once
// An event of an ad SDK: an ordered list of handlers, each held for an owner. Raising calls
// the handlers in subscription order. An owner is held weakly: once it is destroyed its
// handlers are skipped and dropped, so a handler never runs on a dead object. Handlers may
// subscribe or unsubscribe while the event is raised; that raise works on the list as it
// was when it began.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void add(Trackable& owner, Handler handler) {
    entries_.push_back(Entry{Ref<Trackable>(&owner), std::move(handler)});
  }
  /// Drops every handler of `owner` (and of owners already destroyed).
  void removeAll(const Trackable& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
  }
  /// Handlers whose owner is alive.
  size_t size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return bool(e.owner); }));
  }
  /// Handlers of `owner`.
  size_t countFor(const Trackable& owner) const {
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner.get() == &owner; }));
  }

  void raise(Args... args) {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.owner) e.handler(args...);
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  }

 private:
  struct Entry {
    Ref<Trackable> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
