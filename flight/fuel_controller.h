#pragma once
// The aeroplane's tank, as a fraction of a full one. The burn starts at take-off
// (HandleTakeOff, called through `instance` by the aeroplane input) and runs on scaled
// time at `consumptionRate` hundredths of a tank per second; a full tank lasts 100 s at the
// default rate. The first frame below LOW_FUEL_PERCENT raises OnFuelLowEvent once; a
// pickup that brings the tank back to the threshold or above re-arms the warning. Every
// collected pickup adds `pickupFuelAmount`, without an upper limit, and never starts or
// restarts the burn.
//
// The empty step: in a frame in which the tank stands at 0 or below while burning, and
// only while OnFuelEmptyEvent has a handler, the burn stops, OnFuelEmptyEvent is raised
// (the fuel bar fades out, the effects play the empty-tank sound) and, if no level failure
// has been reported yet (GamePlay::timebool), the level controller shows the fail panel
// and the latch is cleared. Without a handler the tank goes on falling below 0 and the
// level is not failed by the fuel model.

#include "flight/game_actions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

struct FlightTestAccess;

namespace Skylane {

class FuelController : public engine::Component {
 public:
  static inline GameActions::SimpleActionEvent OnFuelLowEvent;
  static inline GameActions::SimpleActionEvent OnFuelEmptyEvent;
  /// The controller that started last.
  static inline engine::Ref<FuelController> instance;

  static constexpr float LOW_FUEL_PERCENT = 0.25f;

  /// Fuel in the tank, a fraction of a full tank (1 at start; may exceed 1 or fall below 0).
  float fuelAmount() const { return fuelAmount_; }
  /// Burn rate, hundredths of a tank per second of scaled time.
  float consumptionRate = 1.0f;
  /// Fuel added by each collected pickup.
  float pickupFuelAmount = 0.25f;
  /// Fuel level a revive sets.
  float reviveFuelAmount = 0.5f;

  /// Switches the burn on; fuel level and warning latch stay as they are.
  void HandleTakeOff();

  bool isConsuming() const { return _isConsuming; }
  bool lowFuelRegistered() const { return _lowFuelRegistered; }

  /// Puts the class-wide values back to their start (test fixtures, process start).
  static void resetClassValues();

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;

 protected:
  void setFuelAmount(float amount) { fuelAmount_ = amount; }

 private:
  void HandlePickupCollected();
  /// Refuels to reviveFuelAmount and resumes the burn. Nothing in the game offers a revive.
  void HandleRevive();
  void emptyStep();
  friend struct ::FlightTestAccess;

  float fuelAmount_ = 1.0f;
  bool _isConsuming = false;
  bool _lowFuelRegistered = false;
};

}  // namespace Skylane
