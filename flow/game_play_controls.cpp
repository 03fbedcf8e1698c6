// The level controller's in-level control panels: the truck schemes, the aeroplane schemes
// and the aeroplane camera views. The scheme is marked on its buttons as the menu marks it
// (schemeMarking, handed in by the builder).

#include <array>

#include "flow/game_play.h"
#include "flow/saved_progress.h"
#include "platform/core/engine.h"
#include "platform/input/joystick_input.h"
#include "platform/input/tilt_input.h"
#include "platform/physics/vehicle_controller.h"

void GamePlay::markTruckScheme() {
  // The position in the array is the scheme number, so the order must match Steer (0),
  // Accelerometer (1) and tilt (2).
  const std::array<engine::Ref<engine::Button>, 3> truck = {SteerButton, AccelerometeButton,
                                                            TiltButton};
  if (schemeMarking) schemeMarking(truck, controlindex);
}

void GamePlay::markPlaneScheme() {
  const std::array<engine::Ref<engine::Button>, 2> plane = {planeAccelbtn, planeTiltbtn};
  if (schemeMarking) schemeMarking(plane, *handOver.planeScheme);
}

// Switches the input components, not the visibility of their groups. The joystick sits on the
// first child of AeroAccel's first child, and tilt inputs are looked for on AeroTilt's first two
// children; a missing link is skipped.
void GamePlay::setAeroInputs(bool joystick, bool tiltInputs) {
  if (engine::Object* group = AeroAccel.get())
    if (engine::Object* pad = group->child(0))
      if (engine::Object* stick = pad->child(0))
        if (auto* input = stick->get<engine::JoystickInput>()) input->setEnabled(joystick);
  if (engine::Object* group = AeroTilt.get())
    for (size_t k = 0; k < 2; ++k)
      if (engine::Object* child = group->child(k))
        if (auto* input = child->get<engine::TiltInput>()) input->setEnabled(tiltInputs);
}

// Truck panel -----------------------------------------------------------------------------------

void GamePlay::TruckcontrolButton() {
  click();
  engine().setTimeScale(0.0f);
  show(controlPanelTruck, true);
  show(TruckcntrlButton, false);
  markTruckScheme();
  bannerOn();
}

// Picking a scheme also closes the panel: it is applied at once, saved for later sessions, and the
// time stopped by TruckcontrolButton runs again.
void GamePlay::chooseTruckScheme(int scheme) {
  click();
  controlindex = scheme;
  applyTruckScheme(scheme);
  show(controlPanelTruck, false);
  show(TruckcntrlButton, true);
  engine::prefs(engine()).setInt(SavedProgress::kTruckControl, scheme);
  engine().setTimeScale(1.0f);
  bannerOff();
}

void GamePlay::Steer() { chooseTruckScheme(0); }
void GamePlay::Accelerometer() { chooseTruckScheme(1); }
void GamePlay::tilt() { chooseTruckScheme(2); }

// Closes the panel without touching the scheme, since a choice is already applied and saved when
// its button is pressed.
void GamePlay::controlOk() {
  click();
  show(controlPanelTruck, false);
  show(TruckcntrlButton, true);
  engine().setTimeScale(1.0f);
  bannerOff();
}

// Aeroplane panel ---------------------------------------------------------------------------------

void GamePlay::planeControl() {
  click();
  show(controlPanelAeroplane, true);
  show(AerocntrlButton, false);
  // Both inputs stay off while the panel is open, so each way out, choosePlaneScheme or
  // controlPlaneOk, has to switch one back on.
  setAeroInputs(false, false);
  markPlaneScheme();
  engine().setTimeScale(0.0f);
  bannerOn();
}

void GamePlay::choosePlaneScheme(int scheme) {
  click();
  *handOver.planeScheme = scheme;
  engine::prefs(engine()).setInt(SavedProgress::kPlaneControl, scheme);
  // Exactly one group is shown and its input enabled: scheme 1 hides AeroAccel, shows AeroTilt and
  // enables only the tilt inputs.
  show(AeroAccel, scheme == 0);
  show(AeroTilt, scheme == 1);
  setAeroInputs(scheme == 0, scheme == 1);
  show(controlPanelAeroplane, false);
  show(AerocntrlButton, true);
  engine().setTimeScale(1.0f);
  bannerOff();
}

void GamePlay::AeroAccell() { choosePlaneScheme(0); }
void GamePlay::AeroTiltfc() { choosePlaneScheme(1); }

void GamePlay::controlPlaneOk() {
  click();
  show(controlPanelAeroplane, false);
  show(AerocntrlButton, true);
  // No choice was made, so the saved scheme decides which input planeControl's switch-off is
  // undone for; a value other than 0 or 1 leaves both off.
  const int saved = SavedProgress::planeControl(engine());
  *handOver.planeJoystick = saved == 0;
  if (saved == 0)
    setAeroInputs(true, false);
  else if (saved == 1)
    setAeroInputs(false, true);
  engine().setTimeScale(1.0f);
  bannerOff();
}

// Aeroplane camera views
// ----------------------------------------------------------------------------

void GamePlay::buttonsArgs(const std::string& btnName) {
  // Any other name skips the step and just shows the current view again.
  if (btnName == "Aerocam") {
    click();
    // Steps through the views in a ring: 0, 1, 2, then 3 wraps to 0.
    if (++controlaero > 2) controlaero = 0;
  }
  engine::Object* rig = Aircam.get();
  // controlaero is class-wide and writable from outside, so an out-of-range value leaves the views
  // as they are instead of hiding all three.
  if (!rig || controlaero < 0 || controlaero > 2) return;
  for (size_t k = 0; k < 3; ++k)
    if (engine::Object* view = rig->child(k)) view->setActive(static_cast<int>(k) == controlaero);
}
