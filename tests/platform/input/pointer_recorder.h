#pragma once
// A component that records the pointer events it receives as "<label>.<kind>@x,y".

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/pointer_input.h"

namespace input_test {

class PointerRecorder : public engine::Component {
 public:
  PointerRecorder(std::string label, std::vector<std::string>& trace)
      : label_(std::move(label)), trace_(&trace) {}

  void onPointerDown(const engine::PointerEvent& e) override { add("down", e); }
  void onDrag(const engine::PointerEvent& e) override { add("drag", e); }
  void onPointerUp(const engine::PointerEvent& e) override { add("up", e); }

  /// The kind reported by currentPointerEvent() during the last delivery to this component.
  std::vector<engine::input::PointerPhase> phasesSeen;

 private:
  void add(const char* kind, const engine::PointerEvent& e) {
    if (auto current = engine::input::currentPointerEvent(engine()))
      phasesSeen.push_back(current->phase);
    trace_->push_back(
        fmt::format("{}.{}@{},{}", label_, kind, e.position.x, e.position.y) +
        (e.delta == engine::Vec2{} ? "" : fmt::format(" d{},{}", e.delta.x, e.delta.y)));
  }
  std::string label_;
  std::vector<std::string>* trace_;
};

}  // namespace input_test
