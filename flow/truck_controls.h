#pragma once
// The truck's controls on the vehicle heads-up display: the steering wheel (scheme 0), the
// left and right buttons (scheme 1) and, in every scheme, the gas and brake pedals; in the
// tilt scheme (2) the device's tilt steers and no steering control is shown. Which steering
// control is shown follows the vehicle controller's two steering switches
// (TruckDriverInput::steerByWheel / steerByTilt) every frame, so a scheme chosen on the
// in-level control panel shows at once.
//
// The keys and the game controller feed the same controls a finger does, through the
// player's actions (platform/input/controls.h): accelerate and brake hold the pedals, steer
// left and right turn the wheel (it turns visibly and springs back), hold the buttons, or in
// the tilt scheme stand in for the tilt (axis "TiltStandIn"). So the arrows steer in every
// scheme.
//
// From the controls it writes the driver input's axes (flow/truck_driver_input.h): "Vertical"
// gas minus brake, "Horizontal" right minus left button, "TiltStandIn"; the wheel writes
// "SteeringWheel" itself. An axis is written only when its value changes, so a script's or a
// bot's writes stand while the controls rest. It lives on the heads-up display, which is
// shown from start of play, so nothing the player presses counts before the start panel's OK.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/steering_wheel_input.h"
#include "platform/ui/hold_button.h"

class TruckControls : public engine::Component {
 public:
  enum class Scheme { Wheel, Buttons, Tilt };

  engine::Ref<engine::SteeringWheelInput> SteeringWheel;
  engine::Ref<engine::HoldButton> SteerLeft;
  engine::Ref<engine::HoldButton> SteerRight;
  engine::Ref<engine::HoldButton> GasPedal;
  engine::Ref<engine::HoldButton> BrakePedal;

  /// The scheme the steering switches choose now.
  static Scheme scheme();

  void onFrame() override;
  void onDisable() override;

 private:
  void showScheme(Scheme scheme);
  void write(const char* axis, float value, float& written);

  float writtenThrottle_ = 0.0f;
  float writtenButtons_ = 0.0f;
  float writtenStandIn_ = 0.0f;
};
