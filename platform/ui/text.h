#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

/// A text label.
class Text : public Component, public Listed<Text> {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}
  std::string text;
  Color color;
  /// Letter height in reference pixels; 0 sizes the text to its rectangle.
  float fontSize = 0;
};

}  // namespace engine
