/*
 * Turns held actions into axis values and throttle bar movement after each frame. When play is not
 * live every action counts as 0, and that 0 still goes through writeAxes, so a stick or rudder
 * held at that moment is let go. The throttle behaves differently: without a push the bar stays
 * where it is.
 */
#include "flight/aeroplane_keys.h"

#include "flight/aeroplane_user_control_4axis.h"
#include "flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/controls.h"
#include "platform/ui/button.h"

using engine::input::Action;
using engine::input::actionAxis;

void AeroplaneKeys::onStart() { input_ = object().get<AeroplaneUserControl4Axis>(); }

bool AeroplaneKeys::live() const {
  const AeroplaneUserControl4Axis* input = input_.get();
  const GamePlay* level = GamePlay::instance.get();
  return input && input->enabled() && level && level->inPlay() && engine().timeScale() > 0.0f;
}

void AeroplaneKeys::onAfterFrame() {
  engine::Engine& e = engine();
  const bool on = live();
  const float roll = on ? actionAxis(e, Action::RollLeft, Action::RollRight) : 0.0f;
  const float pitch = on ? actionAxis(e, Action::NoseUp, Action::NoseDown) : 0.0f;
  const float yaw = on ? actionAxis(e, Action::YawLeft, Action::YawRight) : 0.0f;
  writeAxes(roll, pitch, yaw);

  const float push = on ? actionAxis(e, Action::ThrottleDown, Action::ThrottleUp) : 0.0f;
  engine::Scrollbar* lever = bar.get();
  // A fullTravelSeconds of zero or less ends here, before it can be used as a divisor.
  if (push == 0.0f || !lever || !(fullTravelSeconds > 0.0f)) return;
  const engine::Object& o = lever->object();
  if (!o.activeInHierarchy() || !lever->interactable || !engine::canvasGroupsAllowInteraction(o))
    return;
  // With 1.5 s of full travel, a full push over a 0.03 s frame moves the bar by 0.02.
  const float next =
      engine::clamp(lever->value() + push * e.clock().deltaTime() / fullTravelSeconds, 0.0f, 1.0f);
  // At either end of the travel the clamped value equals the current one, so a key held there
  // writes nothing more.
  if (next != lever->value()) lever->setValue(next);
}

// Lets go of the stick and the rudder, so a switched-off component leaves no input behind.
void AeroplaneKeys::onDisable() { writeAxes(0, 0, 0); }

void AeroplaneKeys::writeAxes(float roll, float pitch, float yaw) {
  engine::Axes& axes = engine().use<engine::Axes>();
  // Roll and pitch are written as a pair, so holding roll alone also writes 0 to pitch. The flag
  // lets a single zero write through after release: roll 1 sets it, the next frame's 0 is written
  // and clears it, and the frame after that writes nothing.
  if (roll != 0.0f || pitch != 0.0f || wroteStick_) {
    axes.set(AeroplaneUserControl4Axis::kRollAxis, roll);
    axes.set(AeroplaneUserControl4Axis::kPitchAxis, pitch);
    wroteStick_ = roll != 0.0f || pitch != 0.0f;
  }
  if (yaw != 0.0f || wroteYaw_) {
    axes.set(AeroplaneUserControl4Axis::kYawAxis, yaw);
    wroteYaw_ = yaw != 0.0f;
  }
}
