#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

void Scrollbar::setValue(float v) {
  if (!store(v)) return;
  std::vector<ValueHandler> run = handlers_;
  float now = value_;
  for (auto& handler : run) engine().guarded(*this, "value changed", [&] { handler(now); });
}

void Scrollbar::setValueWithoutNotify(float v) { store(v); }

void Scrollbar::setSize(float s) {
  if (!std::isnan(s)) size_ = clamp01(s);
}

void Scrollbar::addValueChangedHandler(ValueHandler handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

bool Scrollbar::store(float v) {
  if (std::isnan(v)) {
    log::warning("Scrollbar: value that is not a number ignored");
    return false;
  }
  float next = clamp01(v);
  if (next == value_) return false;
  value_ = next;
  return true;
}

}  // namespace engine
