#pragma once
// An on-screen joystick: pressing inside its rectangle (a RectTransform on its object) and
// dragging writes the pointer's offset from the rectangle's centre, divided by `range`
// pixels and kept within -1..1, to two input axes; releasing writes 0 to both. Disabling it
// writes 0 too, so a switched-off joystick leaves no input behind. While it runs it also
// writes its deflection (0 when released) at every frame step, so its axes hold what the
// stick says even when the input phase writes the same axes from another source (the mouse
// movement of "Mouse X" and "Mouse Y").
//
// One pointer holds it at a time (the one that pressed it; others pressing it change
// nothing). Its object is the knob: while held, its rectangle is drawn moved by the drag,
// at most `travel` pixels from where it rests, so the knob follows the finger within its
// pad; let go (or switched off), it springs back. The deflection is measured from the
// resting place, wherever the knob is drawn.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class JoystickInput : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float range = 120.0f;   // pixels from the centre to full deflection
  float travel = 100.0f;  // pixels the knob moves from its resting place at most

  Vec2 deflection() const { return deflection_; }
  bool held() const { return heldBy_.has_value(); }

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onFrame() override;
  void onDisable() override;

 private:
  void write(Vec2 position);
  void set(Vec2 deflection);
  void placeKnob(Vec2 offset);
  Vec2 deflection_;
  std::optional<int> heldBy_;
  std::optional<Vec2> rest_;  // lower-left corner of the rectangle at rest, once moved
};

}  // namespace engine
