/*
 * Keeps the ids of the pointers pressing the button beside an amount set from elsewhere; while a
 * pointer is down, value() is 1 whatever that amount.
 */
#include "platform/ui/hold_button.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace engine {

float HoldButton::value() const {
  if (!running()) return 0.0f;
  return heldByPointer() ? 1.0f : heldBy_;
}

void HoldButton::setHeldBy(float amount) {
  // An infinite amount counts as 0, not as 1.
  heldBy_ = std::isfinite(amount) ? clamp01(amount) : 0.0f;
}

bool HoldButton::pressable() const {
  return running() && interactable && canvasGroupsAllowInteraction(object());
}

void HoldButton::onPointerDown(const PointerEvent& event) {
  if (!pressable()) return;
  if (std::find(pointers_.begin(), pointers_.end(), event.pointerId) == pointers_.end())
    pointers_.push_back(event.pointerId);
}

// Not gated by pressable(): a pointer must still let go after `interactable` is cleared.
void HoldButton::onPointerUp(const PointerEvent& event) { std::erase(pointers_, event.pointerId); }

void HoldButton::onDisable() {
  pointers_.clear();
  heldBy_ = 0.0f;
}

}  // namespace engine
