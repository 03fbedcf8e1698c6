#pragma once
// A shared transparency for a panel and everything below it. Alpha is stored as written,
// without clamping (fades may overshoot); drawing clamps it. Interactable gates the buttons
// below it.

#include "platform/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
