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
  engine().use<Axes>().set(horizontalAxis, clamp(offset.x / range, -1.0f, 1.0f));
  engine().use<Axes>().set(verticalAxis, clamp(offset.y / range, -1.0f, 1.0f));
}

void JoystickInput::onPointerDown(const PointerEvent& event) {
  if (running()) write(event.position);
}
void JoystickInput::onDrag(const PointerEvent& event) {
  if (running()) write(event.position);
}
void JoystickInput::onPointerUp(const PointerEvent&) {
  if (!running()) return;
  engine().use<Axes>().set(horizontalAxis, 0.0f);
  engine().use<Axes>().set(verticalAxis, 0.0f);
}
void JoystickInput::onDisable() {
  engine().use<Axes>().set(horizontalAxis, 0.0f);
  engine().use<Axes>().set(verticalAxis, 0.0f);
}

}  // namespace engine
