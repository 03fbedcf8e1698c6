/*
 * Carries fingers, keys and controller through one chain: each frame it shows the steering control
 * of the current scheme, pushes the key values into the on-screen controls, then reads the pedals
 * and buttons back and writes the axes. The order matters, since values read before the push would
 * be those of the frame before. Three remembered values hold back writes that would change
 * nothing.
 */
#include "flow/truck_controls.h"

#include "flow/truck_driver_input.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/controls.h"

using engine::input::Action;

TruckControls::Scheme TruckControls::scheme() {
  // Tilt wins when both switches are on.
  if (TruckDriverInput::steerByTilt) return Scheme::Tilt;
  return TruckDriverInput::steerByWheel ? Scheme::Wheel : Scheme::Buttons;
}

void TruckControls::showScheme(Scheme now) {
  if (engine::SteeringWheelInput* wheel = SteeringWheel.get())
    if (wheel->object().activeSelf() != (now == Scheme::Wheel))
      wheel->object().setActive(now == Scheme::Wheel);
  for (engine::HoldButton* button : {SteerLeft.get(), SteerRight.get()})
    if (button && button->object().activeSelf() != (now == Scheme::Buttons))
      button->object().setActive(now == Scheme::Buttons);
}

void TruckControls::write(const char* axis, float value, float& written) {
  // The remembered values start at 0, so an untouched control writes nothing, not even a first 0.
  if (value == written) return;
  written = value;
  engine().use<engine::Axes>().set(axis, value);
}

void TruckControls::onFrame() {
  engine::Engine& e = engine();
  const Scheme now = scheme();
  showScheme(now);

  // The keys and the controller hold the same controls a finger does.
  const float left = engine::input::actionValue(e, Action::SteerLeft);
  const float right = engine::input::actionValue(e, Action::SteerRight);
  if (engine::HoldButton* gas = GasPedal.get())
    gas->setHeldBy(engine::input::actionValue(e, Action::Accelerate));
  if (engine::HoldButton* brake = BrakePedal.get())
    brake->setHeldBy(engine::input::actionValue(e, Action::Brake));
  // Both steer keys together cancel: 1 − 1 pushes by 0.
  if (engine::SteeringWheelInput* wheel = SteeringWheel.get()) wheel->push(right - left);
  if (engine::HoldButton* button = SteerLeft.get()) button->setHeldBy(left);
  if (engine::HoldButton* button = SteerRight.get()) button->setHeldBy(right);

  auto value = [](const engine::Ref<engine::HoldButton>& b) { return b ? b->value() : 0.0f; };
  // Gas at 1 with brake at 0.25 gives 0.75.
  write(TruckDriverInput::kThrottleAxis, value(GasPedal) - value(BrakePedal), writtenThrottle_);
  // Outside its scheme the axis is written as 0, so a button held during a switch does not keep
  // steering.
  write(TruckDriverInput::kButtonsAxis,
        now == Scheme::Buttons ? value(SteerRight) - value(SteerLeft) : 0.0f, writtenButtons_);
  write(TruckDriverInput::kTiltStandInAxis, now == Scheme::Tilt ? right - left : 0.0f,
        writtenStandIn_);
}

void TruckControls::onDisable() {
  // Let go of everything this wrote, so no pedal stays down behind a hidden display.
  write(TruckDriverInput::kThrottleAxis, 0.0f, writtenThrottle_);
  write(TruckDriverInput::kButtonsAxis, 0.0f, writtenButtons_);
  write(TruckDriverInput::kTiltStandInAxis, 0.0f, writtenStandIn_);
}
