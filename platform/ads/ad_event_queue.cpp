/*
 * Collects callbacks with a due time and runs those that have come due. Each post takes the next
 * order number, which breaks ties between equal times.
 */
#include "platform/ads/ad_event_queue.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"

namespace engine {

void AdEventQueue::post(double dueRealTime, std::function<void()> deliver) {
  events_.push_back(Event{dueRealTime, nextOrder_++, std::move(deliver)});
}

void AdEventQueue::deliverDue(double now) {
  // Due events leave the queue before a handler runs, so a handler may post without disturbing
  // this loop.
  std::vector<Event> due;
  std::erase_if(events_, [&](Event& e) {
    if (e.due > now) return false;
    due.push_back(std::move(e));
    return true;
  });
  // std::sort is not stable, so two events due at 5.0 need their order numbers to stay in posting
  // order.
  std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Event& e : due) {
    try {
      e.deliver();
    } catch (const std::exception& error) {
      log::error(name_ + ": an event handler failed: " + error.what());
    } catch (...) {
      log::error(name_ + ": an event handler failed");
    }
  }
}

}  // namespace engine
