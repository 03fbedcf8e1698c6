#pragma once
// The aeroplane from the keyboard and a game controller: the player's actions of the controls
// file (platform/input/controls.h) feed the same inputs the on-screen controls feed, so every
// rule of the flight stays as it is.
//   - Roll and nose actions (arrows, WASD, the left stick) write the axes the on-screen
//     joystick and the tilt write ("Mouse X" roll, "Mouse Y" pitch; nose down is the stick
//     pushed up), in whichever control scheme is chosen. They write only while held (and 0
//     once on letting go), so the joystick and the tilt keep the axes otherwise.
//   - Yaw actions (Q, E) write the rudder axis "Horizontal".
//   - Throttle actions (Shift, Ctrl, the triggers) move the throttle bar as a drag would, at
//     a steady rate: full travel in `fullTravelSeconds` of game time; the bar's handlers run
//     and the take-off happens at 0.1 as with a drag. Only while the bar can be dragged.
// None of this acts before the start panel's OK, after the level ends, or while the game is
// frozen (pause, the control panels). It acts in the after-frame step, after the joystick and
// the tilt have written the axes, so a key held wins for the next frame's physics steps.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/scrollbar.h"

class AeroplaneUserControl4Axis;

class AeroplaneKeys : public engine::Component {
 public:
  /// The on-screen throttle bar.
  engine::Ref<engine::Scrollbar> bar;
  float fullTravelSeconds = 1.5f;

  void onStart() override;
  void onAfterFrame() override;
  void onDisable() override;

 private:
  bool live() const;
  void writeAxes(float roll, float pitch, float yaw);

  engine::Ref<AeroplaneUserControl4Axis> input_;
  bool wroteStick_ = false, wroteYaw_ = false;
};
