#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

/// An image with a colour and a fill amount, which it keeps within 0..1.
class Image : public Component, public Listed<Image> {
 public:
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
  Color color;
  std::string sprite;  // name of the picture, for drawing
  /// Degrees the picture is drawn turned about its rectangle's centre, counter-clockwise
  /// (a steering wheel); drawing only, the rectangle that takes pointers stays as it is.
  float rotation = 0.0f;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
