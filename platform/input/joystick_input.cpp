#include "platform/input/joystick_input.h"

#include "platform/core/object.h"
#include "platform/core/engine.h"
#include "platform/input/axes.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void JoystickInput::write(Vec2 position) {
  const RectTransform* rect = object().get<RectTransform>();
  if (!rect || !(range > 0)) return;
  const Vec2 offset = position - rect->center();
  set({clamp(offset.x / range, -1.0f, 1.0f), clamp(offset.y / range, -1.0f, 1.0f)});
}

void JoystickInput::set(Vec2 deflection) {
  deflection_ = deflection;
  engine().use<Axes>().set(horizontalAxis, deflection.x);
  engine().use<Axes>().set(verticalAxis, deflection.y);
}

void JoystickInput::onPointerDown(const PointerEvent& event) {
  if (running()) write(event.position);
}
void JoystickInput::onDrag(const PointerEvent& event) {
  if (running()) write(event.position);
}
void JoystickInput::onPointerUp(const PointerEvent&) {
  if (running()) set({});
}
void JoystickInput::onFrame() { set(deflection_); }
void JoystickInput::onDisable() { set({}); }

}  // namespace engine
