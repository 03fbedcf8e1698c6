#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// An image with a colour and a fill amount, which it keeps within 0..1.
class Image : public Component {
 public:
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
  Color color;
  std::string sprite;  // name of the picture, for drawing

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
