#pragma once
// An on-screen joystick: pressing inside its rectangle (a RectTransform on its object) and
// dragging writes the pointer's offset from the rectangle's centre, divided by `range`
// pixels and kept within -1..1, to two input axes; releasing writes 0 to both. Disabling it
// writes 0 too, so a switched-off joystick leaves no input behind. While it runs it also
// writes its deflection (0 when released) at every frame step, so its axes hold what the
// stick says even when the input phase writes the same axes from another source (the mouse
// movement of "Mouse X" and "Mouse Y").

#include <string>

#include "platform/core/component.h"

namespace engine {

class JoystickInput : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float range = 120.0f;  // pixels from the centre to full deflection

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onFrame() override;
  void onDisable() override;

 private:
  void write(Vec2 position);
  void set(Vec2 deflection);
  Vec2 deflection_;
};

}  // namespace engine
