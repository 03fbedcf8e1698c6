/*
 * Turns a pointer's offset from the joystick's resting centre into two axis values and a knob
 * position. Press and drag go through write(), release and disable reset both; set() remembers the
 * deflection so that onFrame() can write it again.
 */
#include "platform/input/joystick_input.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void JoystickInput::write(Vec2 position) {
  RectTransform* rect = object().get<RectTransform>();
  // Written as !(range > 0) so that a NaN range is refused along with zero and negative ones
  // before the division.
  if (!rect || !(range > 0)) return;
  // Taken once, before the knob first moves; measuring from the moved rectangle would shift the
  // centre with each drag.
  if (!rest_) rest_ = Vec2{rect->x, rect->y};
  const Vec2 centre{rest_->x + rect->width * 0.5f, rest_->y + rect->height * 0.5f};
  const Vec2 offset = position - centre;
  set({clamp(offset.x / range, -1.0f, 1.0f), clamp(offset.y / range, -1.0f, 1.0f)});
  // The knob goes where the finger is, kept within a circle of `travel` around its rest.
  const float length = std::hypot(offset.x, offset.y);
  const float limit = std::max(0.0f, travel);
  // With travel 100, an offset of (300, 400) has length 500 and is scaled by 0.2 to (60, 80),
  // keeping its direction.
  placeKnob(length > limit ? offset * (limit / length) : offset);
}

void JoystickInput::placeKnob(Vec2 offset) {
  RectTransform* rect = object().get<RectTransform>();
  if (!rect || !rest_) return;
  rect->x = rest_->x + offset.x;
  rect->y = rest_->y + offset.y;
}

void JoystickInput::set(Vec2 deflection) {
  deflection_ = deflection;
  engine().use<Axes>().set(horizontalAxis, deflection.x);
  engine().use<Axes>().set(verticalAxis, deflection.y);
}

void JoystickInput::onPointerDown(const PointerEvent& event) {
  if (!running() || heldBy_) return;
  heldBy_ = event.pointerId;
  write(event.position);
}
void JoystickInput::onDrag(const PointerEvent& event) {
  if (running() && heldBy_ == event.pointerId) write(event.position);
}
void JoystickInput::onPointerUp(const PointerEvent& event) {
  if (!running() || heldBy_ != event.pointerId) return;
  heldBy_.reset();
  placeKnob({});
  set({});
}
void JoystickInput::onFrame() { set(deflection_); }
void JoystickInput::onDisable() {
  heldBy_.reset();
  placeKnob({});
  set({});
}

}  // namespace engine
