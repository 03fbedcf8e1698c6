#pragma once
// The player's (or a bot's) hands on a truck: every physics step it turns the input axes and
// the device tilt into driver input for the truck's VehicleController:
//   throttle  axis "Vertical";
//   steering  device tilt (x × tiltSensitivity) plus what stands in for the tilt on a
//             desktop (axis "TiltStandIn": the steer keys and the stick) when steerByTilt
//             is on, else the on-screen wheel (axis "SteeringWheel") when steerByWheel is on,
//             else the on-screen left and right buttons (axis "Horizontal"); clamped to -1..1;
//   brake     none: holding back on the throttle brakes, then reverses.
// The truck's on-screen controls (flow/truck_controls.h) write these axes, and the keys reach
// them through those controls; bots write the same axes or press the same keys and controls,
// so they drive through this same path.
//
// The vehicle builders add it with `handsOn` off: the hands take the wheel at start of play
// and let go when the level ends (GamePlay and the mission rules set it). With the hands
// off, the vehicle gets no input at all. (A flag, not the component's enabled state: the
// component keeps its place before the controller in the order of physics steps.)
//
// Put it on the vehicle's object (or below it) before the VehicleController: components
// run their physics steps in the order they began running, so the input of a step then
// reaches that same step.
//
// The two steering switches are class-wide: the menu's and the gameplay scene's control
// choices set them, and they keep their values between scenes; both start off.
// resetClassValues() puts them back (test fixtures).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/vehicle_controller.h"

class TruckDriverInput : public engine::Component {
 public:
  static inline bool steerByTilt = false;
  static inline bool steerByWheel = false;
  static void resetClassValues();

  static constexpr const char* kThrottleAxis = "Vertical";
  static constexpr const char* kButtonsAxis = "Horizontal";
  static constexpr const char* kWheelAxis = "SteeringWheel";
  static constexpr const char* kTiltStandInAxis = "TiltStandIn";

  /// Whether the input reaches the vehicle; off, the vehicle gets none.
  bool handsOn = true;
  float tiltSensitivity = 2;  // tilt x giving full steering: 1 / tiltSensitivity
  /// The vehicle driven; left empty, the start takes the one on this object or above it.
  engine::Ref<engine::VehicleController> vehicle;

  /// The input the axes and tilt give now (none with the hands off).
  engine::DriverInput read() const;

  void onStart() override;
  void onPhysicsStep() override;
  void onDisable() override;
};
