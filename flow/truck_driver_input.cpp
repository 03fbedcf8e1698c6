/*
 * Chooses one steering source, clamps it and hands it with the throttle to the vehicle on each
 * physics step. The axes are read afresh each time, so a step keeps nothing from the one before.
 */
#include "flow/truck_driver_input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"

void TruckDriverInput::resetClassValues() {
  steerByTilt = false;
  steerByWheel = false;
}

void TruckDriverInput::onStart() {
  if (!vehicle) vehicle = object().getInParent<engine::VehicleController>();
  if (!vehicle) engine::log::error(description() + ": no vehicle to drive");
}

engine::DriverInput TruckDriverInput::read() const {
  if (!handsOn) return {};
  const engine::Axes& axes = engine().use<engine::Axes>();
  float steering;
  if (steerByTilt) {
    steering = axes.tilt().x * tiltSensitivity + axes.get(kTiltStandInAxis);
  } else if (steerByWheel) {
    steering = axes.get(kWheelAxis);
  } else {
    steering = axes.get(kButtonsAxis);
  }
  return engine::DriverInput{.throttle = engine::clamp(axes.get(kThrottleAxis), -1.0f, 1.0f),
                             .steering = engine::clamp(steering, -1.0f, 1.0f),
                             .brake = 0.0f};
}

void TruckDriverInput::onPhysicsStep() {
  if (engine::VehicleController* v = vehicle.get()) v->setDriverInput(read());
}

void TruckDriverInput::onDisable() {
  // No step follows while disabled, so the last input is replaced by an empty one.
  if (engine::VehicleController* v = vehicle.get()) v->setDriverInput({});
}
