#pragma once
// The controls' looks of one screen, on its root object (the canvas): every UI object below
// it is drawn with them. Objects under no screen root with a style take WidgetLooks' own.

#include "platform/core/component.h"
#include "platform/ui/widget_looks.h"

namespace engine {

class WidgetStyle : public Component {
 public:
  WidgetStyle() = default;
  explicit WidgetStyle(WidgetLooks l) : looks(std::move(l)) {}
  WidgetLooks looks;
};

}  // namespace engine
