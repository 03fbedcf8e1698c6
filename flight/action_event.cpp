/*
 * Keeps an ordered handler list that may change while it is being raised. Subscribing and raising
 * drop handlers whose target is gone; the const queries leave them in the list and just don't
 * count them.
 */
#include "flight/action_event.h"

#include <algorithm>

namespace flight {

void ActionEvent::subscribe(Action handler) {
  dropDead();
  handlers_.push_back(std::move(handler));
}

void ActionEvent::unsubscribe(const Action& handler) {
  auto it = std::find(handlers_.begin(), handlers_.end(), handler);
  if (it != handlers_.end()) handlers_.erase(it);
}

bool ActionEvent::hasHandlers() const {
  return std::any_of(handlers_.begin(), handlers_.end(), [](const Action& a) { return a.live(); });
}

size_t ActionEvent::handlerCount() const {
  return static_cast<size_t>(
      std::count_if(handlers_.begin(), handlers_.end(), [](const Action& a) { return a.live(); }));
}

void ActionEvent::raise() {
  dropDead();
  if (handlers_.empty()) return;
  // The list as it stands now; a handler removed by an earlier one in this raise is skipped.
  const std::vector<Action> snapshot = handlers_;
  // Handlers subscribed during the raise are not in the copy and wait for the next one. Looping
  // over the copy also stays valid when a handler makes handlers_ grow or shrink.
  for (const Action& a : snapshot)
    if (std::find(handlers_.begin(), handlers_.end(), a) != handlers_.end()) a();
}

void ActionEvent::dropDead() {
  std::erase_if(handlers_, [](const Action& a) { return !a.live(); });
}

}  // namespace flight
