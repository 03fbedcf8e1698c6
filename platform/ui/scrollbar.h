#pragma once
// A scrollbar: a value 0..1 (the scroll position) and a handle size 0..1. Setting the value
// clamps it; value-changed handlers run only when the stored value really changes.
// With a RectTransform on its object, an interactable scrollbar follows the pointer: a press
// or drag sets the value to the pointer's place along the bar in its direction (0 at the
// bottom or left end, 1 at the top or right end).

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Scrollbar : public Component {
 public:
  using ValueHandler = std::function<void(float)>;

  enum class Direction { BottomToTop, LeftToRight };

  bool interactable = true;
  Direction direction = Direction::BottomToTop;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  void addValueChangedHandler(ValueHandler handler);

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

 private:
  void follow(const PointerEvent& event);
  bool store(float v);
  float value_ = 0.0f, size_ = 0.2f;
  std::vector<ValueHandler> handlers_;
};

}  // namespace engine
