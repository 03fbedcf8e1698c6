/*
 * Turns two fuel events and a direct revive call into sounds, all through one helper that tests
 * clip and source.
 */
#include "flight/sfx_controller.h"

#include "flight/fuel_controller.h"

namespace Skylane {

void SfxController::onEnable() {
  if (!audioSource) {
    setEnabled(false);
    return;
  }
  FuelController::OnFuelLowEvent.subscribe(
      flight::Action::bind<&SfxController::HandleFuelLow>(*this));
  FuelController::OnFuelEmptyEvent.subscribe(
      flight::Action::bind<&SfxController::HandleFuelEmpty>(*this));
}

// The actions are built afresh instead of being kept, so each method and object pair has to match
// the one subscribed in onEnable.
void SfxController::onDisable() {
  FuelController::OnFuelLowEvent.unsubscribe(
      flight::Action::bind<&SfxController::HandleFuelLow>(*this));
  FuelController::OnFuelEmptyEvent.unsubscribe(
      flight::Action::bind<&SfxController::HandleFuelEmpty>(*this));
}

void SfxController::HandleFuelLow() { play(lowFuelSound); }
void SfxController::HandleFuelEmpty() { play(levelFailSound); }
void SfxController::HandleRevive() { play(userRevivedSound); }

void SfxController::play(const engine::AudioClipRef& clip) {
  if (clip && audioSource) audioSource->playOneShot(clip, 1.0f);
}

}  // namespace Skylane
