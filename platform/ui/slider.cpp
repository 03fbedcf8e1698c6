/*
 * Holds a number inside a range and tells its handlers when that number moves. The constructor,
 * the range, the direct setters and the pointer all end in store(), which refuses, clamps, rounds
 * and moves the fill; its result decides whether notify() runs.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Slider::Slider(float minValue, float maxValue, float value) {
  setRange(minValue, maxValue);
  setValueWithoutNotify(value);
}

void Slider::setRange(float minValue, float maxValue) {
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
    log::warning("Slider: range that is not a finite number ignored");
    return;
  }
  min_ = minValue;
  max_ = maxValue < minValue ? minValue : maxValue;
  if (store(value_)) notify();
}

void Slider::setValue(float v) {
  if (store(v)) notify();
}

void Slider::setValueWithoutNotify(float v) { store(v); }

bool Slider::store(float v) {
  if (std::isnan(v)) {
    log::warning("Slider: value that is not a number ignored");
    return false;
  }
  float next = clamp(v, min_, max_);
  // Rounding can step outside bounds that are not whole: with a maximum of 2.5, 2.5 rounds to 3
  // and the second clamp brings it back to 2.5.
  if (wholeNumbers) next = clamp(std::round(next), min_, max_);
  if (next == value_) return false;
  value_ = next;
  if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = normalizedValue();
  return true;
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return setValue(fraction);  // refused with the log line
  setValue(min_ + clamp01(fraction) * (max_ - min_));
}

void Slider::addValueChangedHandler(ValueHandler handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

void Slider::notify() {
  if (handlers_.empty()) return;
  // The copy lets a handler add or clear handlers without upsetting this loop, and `v` gives each
  // handler the same value even if one of them sets the slider again.
  std::vector<ValueHandler> run = handlers_;
  float v = value_;
  for (auto& handler : run) engine().guarded(*this, "value changed", [&] { handler(v); });
}

void Slider::setFromPointer(const PointerEvent& event) {
  if (!interactable || !running() || !canvasGroupsAllowInteraction(object())) return;
  const auto* rect = object().get<RectTransform>();
  if (!rect || rect->width <= 0) return;
  // With x 100 and width 200, a pointer at 150 gives 0.25; positions beyond either end are clamped
  // by the callee.
  setNormalizedValue((event.position.x - rect->x) / rect->width);
}

void Slider::onPointerDown(const PointerEvent& event) { setFromPointer(event); }
void Slider::onDrag(const PointerEvent& event) { setFromPointer(event); }

}  // namespace engine
