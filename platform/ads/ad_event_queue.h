#pragma once
// Events a simulated ad SDK has decided on but not yet reported. Each is due at a moment
// of the engine's real clock; `deliverDue` runs the due ones in order of their moment, then
// of posting. Events posted while delivering wait for the next delivery, so a handler that
// calls back into the SDK never sees the answer inside its own call. An error thrown by a
// handler is logged under the queue's name and the remaining events are still delivered:
// it never reaches the engine's frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AdEventQueue {
 public:
  explicit AdEventQueue(std::string name) : name_(std::move(name)) {}
  void post(double dueRealTime, std::function<void()> deliver);
  /// Runs every event due at `now` that was posted before this call.
  void deliverDue(double now);
  size_t pending() const { return events_.size(); }
  void clear() { events_.clear(); }

 private:
  struct Event {
    double due;
    uint64_t order;
    std::function<void()> deliver;
  };
  std::vector<Event> events_;
  uint64_t nextOrder_ = 0;
  std::string name_;
};

}  // namespace engine
