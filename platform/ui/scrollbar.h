#pragma once
// A scrollbar: a value 0..1 (the scroll position) and a handle size 0..1. Setting the value
// clamps it; value-changed handlers run only when the stored value really changes.

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Scrollbar : public Component {
 public:
  using ValueHandler = std::function<void(float)>;

  bool interactable = true;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  void addValueChangedHandler(ValueHandler handler);

 private:
  bool store(float v);
  float value_ = 0.0f, size_ = 0.2f;
  std::vector<ValueHandler> handlers_;
};

}  // namespace engine
