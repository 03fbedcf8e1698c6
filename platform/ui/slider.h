#pragma once
// A slider: a value kept within [minValue, maxValue]. Setting the value clamps it; the
// value-changed handlers run, in the order added, only when the stored value really changes.
// Dragging inside its rectangle (a RectTransform on the same object) sets the value from the
// pointer's horizontal position, while the slider is interactable as a Button would be.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Slider : public Component {
 public:
  using ValueHandler = std::function<void(float)>;

  Slider() = default;
  Slider(float minValue, float maxValue, float value);

  bool interactable = true;
  /// Values are rounded to whole numbers when set.
  bool wholeNumbers = false;
  /// Optional fill: its upper anchor's x follows the value's fraction of the range.
  Ref<RectTransform> fillRect;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range (a maximum below the minimum is raised to it) and clamps the value into
  /// it, notifying when that changes the value. A bound that is not finite is refused with a
  /// log line (the value's fraction of an endless range has no meaning).
  void setRange(float minValue, float maxValue);

  float value() const { return value_; }
  /// Clamps `v` into the range and stores it; notifies when the stored value changed.
  /// A value that is not a number is refused with a log line.
  void setValue(float v);
  /// The same, without notifying.
  void setValueWithoutNotify(float v);
  /// The value as a fraction 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  void addValueChangedHandler(ValueHandler handler);
  void clearValueChangedHandlers() { handlers_.clear(); }

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

 private:
  bool store(float v);  // true when the stored value changed
  void notify();
  void setFromPointer(const PointerEvent& event);

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  std::vector<ValueHandler> handlers_;
};

}  // namespace engine
