#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// A text label.
class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}
  std::string text;
  Color color;
};

}  // namespace engine
