/*
 * Holds a scroll position that callers set directly and that pointer presses and drags set through
 * follow. Both ways meet in store, which clamps the value and tells whether it changed; setValue
 * runs the handlers only then.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Scrollbar::setValue(float v) {
  if (!store(v)) return;
  // Runs on a copy, so a handler may add others; `now` gives the whole round one value even if a
  // handler sets another.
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

void Scrollbar::onPointerDown(const PointerEvent& event) { follow(event); }
void Scrollbar::onDrag(const PointerEvent& event) { follow(event); }

void Scrollbar::follow(const PointerEvent& event) {
  if (!running() || !interactable) return;
  const RectTransform* rect = object().get<RectTransform>();
  if (!rect || !(rect->width > 0) || !(rect->height > 0)) return;
  // With y 100 and height 400, a pointer at 200 gives 0.25; beyond the ends, store clamps.
  const float along = direction == Direction::BottomToTop
                          ? (event.position.y - rect->y) / rect->height
                          : (event.position.x - rect->x) / rect->width;
  setValue(along);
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
