/*
 * Burns the tank frame by frame and raises the low and empty events on the way down. Pickups
 * arrive through PickupSphere's event while the component is enabled, take-off through a direct
 * call. Within a frame the burn comes first, then the low warning, then the empty check, so one
 * long frame can raise both events.
 */
#include "flight/fuel_controller.h"

#include "flight/pickup_sphere.h"
#include "flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace Skylane {

void FuelController::resetClassValues() {
  OnFuelLowEvent.clear();
  OnFuelEmptyEvent.clear();
  instance.reset();
}

void FuelController::onEnable() {
  PickupSphere::OnCollectEvent.subscribe(
      flight::Action::bind<&FuelController::HandlePickupCollected>(*this));
}

void FuelController::onDisable() {
  PickupSphere::OnCollectEvent.unsubscribe(
      flight::Action::bind<&FuelController::HandlePickupCollected>(*this));
}

void FuelController::onStart() {
  instance = this;
  fuelAmount_ = 1.0f;
}

void FuelController::onFrame() {
  if (_isConsuming) {
    const float dt = engine().clock().deltaTime();
    // At rate 1 a 0.02 s frame takes 0.0002 off the tank.
    fuelAmount_ += consumptionRate * dt * -0.01f;
    // The latch is set even when nobody listens, so a handler that subscribes later gets no
    // warning for this dip.
    if (!_lowFuelRegistered && fuelAmount_ < LOW_FUEL_PERCENT) {
      _lowFuelRegistered = true;
      if (OnFuelLowEvent.hasHandlers()) OnFuelLowEvent.raise();
    }
  }
  emptyStep();
}

// The empty-tank handling is raised here, by the fuel model, just before the level fails:
// the bar fades out and the empty-tank sound plays with the fail panel's own sound.
void FuelController::emptyStep() {
  if (!(fuelAmount_ <= 0.0f && _isConsuming && OnFuelEmptyEvent.hasHandlers())) return;
  // Stopping the burn is what keeps the report single: the level stays at or below 0, but the next
  // frame's check fails on this flag.
  _isConsuming = false;
  OnFuelEmptyEvent.raise();
  if (GamePlay::timebool) {
    if (GamePlay* level = GamePlay::instance.get()) level->GameFailPanel(FailCause::EmptyTank);
    GamePlay::timebool = false;
  }
}

void FuelController::HandleTakeOff() { _isConsuming = true; }

void FuelController::HandlePickupCollected() {
  fuelAmount_ += pickupFuelAmount;
  // With the default 0.25, a pickup at 0.05 gives 0.30 and re-arms the warning; one at -0.02 gives
  // 0.23 and leaves it latched.
  if (fuelAmount_ >= LOW_FUEL_PERCENT) _lowFuelRegistered = false;
}

void FuelController::HandleRevive() {
  _isConsuming = true;
  fuelAmount_ = reviveFuelAmount;
  if (reviveFuelAmount > LOW_FUEL_PERCENT) _lowFuelRegistered = false;
  object().setActive(true);
}

}  // namespace Skylane
