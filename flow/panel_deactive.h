#pragma once
// A close action for panels: Exit hides this component's own object.

#include "platform/core/component.h"

class PanelDeactive : public engine::Component {
 public:
  void Exit();
};
