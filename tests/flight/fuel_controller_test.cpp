// The tank: burn after take-off, the low warning and its re-arming, pickups, revive and the
// empty step.

#include "flight/fuel_controller.h"

#include <gtest/gtest.h>

#include "flight/pickup_sphere.h"
#include "tests/flight/flight_fixture.h"

namespace {

using Skylane::FuelController;

// Flies a fuel tank through whole burns in frames of 0.1 s and compares the amount left, the
// burning state and the events raised. Tank opens setFuelAmount so that a test can start at a
// chosen level, and FuelEvents counts what the class-wide events deliver. FuelTest creates both
// and runs one frame, so the tank has started before a test body begins. The burn then waits for
// HandleTakeOff.
class Tank : public FuelController {
 public:
  using FuelController::setFuelAmount;
};

/// Counts the fuel events it hears while enabled.
class FuelEvents : public engine::Component {
 public:
  int low = 0, empty = 0;
  void onLow() { ++low; }
  void onEmpty() { ++empty; }
  // Separate from onEnable because a subscriber changes the outcome: with one the tank stops
  // burning when empty, with none it burns on below zero.
  void listenToEmpty() {
    FuelController::OnFuelEmptyEvent.subscribe(flight::Action::bind<&FuelEvents::onEmpty>(*this));
  }
  void onEnable() override {
    FuelController::OnFuelLowEvent.subscribe(flight::Action::bind<&FuelEvents::onLow>(*this));
  }
  void onDisable() override {
    FuelController::OnFuelLowEvent.unsubscribe(flight::Action::bind<&FuelEvents::onLow>(*this));
    // Runs even if listenToEmpty was never called, so unsubscribing has to accept a handler that
    // was not added.
    FuelController::OnFuelEmptyEvent.unsubscribe(flight::Action::bind<&FuelEvents::onEmpty>(*this));
  }
};

class FuelTest : public flight_testing::FlightTest {
 protected:
  FuelTest() {
    tank = &game->createObject("Fuel").add<Tank>();
    events = &game->createObject("Listener").add<FuelEvents>();
    frames(1);  // the tank starts
  }
  /// Runs `seconds` of game time in frames of 0.1 s.
  void fly(double seconds) { frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
  static void collectPickup() { Skylane::PickupSphere::OnCollectEvent.raise(); }

  Tank* tank = nullptr;
  FuelEvents* events = nullptr;
};

TEST_F(FuelTest, StartSetsTheInstanceAndAFullTankThatWaitsForTakeOff) {
  EXPECT_EQ(FuelController::instance.get(), tank);
  EXPECT_FLOAT_EQ(tank->fuelAmount(), 1.0f);
  collectPickup();
  fly(300);
  // A pickup adds 0.25 with no cap at a full tank.
  EXPECT_FLOAT_EQ(tank->fuelAmount(), 1.25f);
  EXPECT_FALSE(tank->isConsuming());
  EXPECT_EQ(events->low, 0);
}

TEST_F(FuelTest, AFullTankWarnsOnceAfterSeventyFiveSecondsOfBurn) {
  tank->HandleTakeOff();
  fly(74.9);
  EXPECT_EQ(events->low, 0);
  // 74.9 s burn 0.749 and leave 0.251, just above the warning threshold of 0.25; the next two
  // frames take it to 0.249.
  EXPECT_NEAR(tank->fuelAmount(), 0.251f, 1e-3f);
  fly(0.2);
  EXPECT_EQ(events->low, 1);
  fly(10);
  EXPECT_EQ(events->low, 1);
  EXPECT_TRUE(tank->lowFuelRegistered());
}

TEST_F(FuelTest, BurnStandsStillWhileTheGameIsFrozen) {
  tank->HandleTakeOff();
  game->setTimeScale(0);
  fly(50);
  EXPECT_FLOAT_EQ(tank->fuelAmount(), 1.0f);
}

TEST_F(FuelTest, PickupsReArmTheWarningOnlyFromTheThresholdUp) {
  struct Case {
    float before;
    bool rearmed;
  };
  // The threshold is compared after the pickup is added and counts as reached: 0 + 0.25 re-arms,
  // -0.01 + 0.25 = 0.24 does not.
  for (Case c : {Case{0.0f, true}, Case{-0.01f, false}, Case{0.2f, true}, Case{-0.5f, false}}) {
    tank->setFuelAmount(0.1f);
    tank->HandleTakeOff();
    frames(1, 0.1);  // below 0.25: the warning is given
    ASSERT_TRUE(tank->lowFuelRegistered());
    tank->setFuelAmount(c.before);
    collectPickup();
    EXPECT_FLOAT_EQ(tank->fuelAmount(), c.before + 0.25f);
    EXPECT_EQ(!tank->lowFuelRegistered(), c.rearmed) << c.before;
  }
}

TEST_F(FuelTest, ReviveReArmsOnlyAboveTheThreshold) {
  // Unlike a pickup, a revive to exactly 0.25 leaves the warning registered; it takes more than
  // the threshold to re-arm it.
  for (float revive : {0.25f, 0.5f}) {
    tank->setFuelAmount(0.1f);
    tank->HandleTakeOff();
    frames(1, 0.1);
    ASSERT_TRUE(tank->lowFuelRegistered());
    tank->reviveFuelAmount = revive;
    FlightTestAccess::revive(*tank);
    EXPECT_FLOAT_EQ(tank->fuelAmount(), revive);
    EXPECT_TRUE(tank->isConsuming());
    EXPECT_EQ(tank->lowFuelRegistered(), revive == 0.25f) << revive;
  }
}

TEST_F(FuelTest, WarningSoundsAgainAfterAPickupLiftedTheTank) {
  tank->HandleTakeOff();
  fly(76);
  collectPickup();  // 0.24 + 0.25
  // 0.49 less 0.25 is 0.24 again, below the threshold for the second time.
  fly(25);
  EXPECT_EQ(events->low, 2);
}

TEST_F(FuelTest, PickupOnAFullTankMakesItLastOneHundredAndTwentyFiveSeconds) {
  collectPickup();
  events->listenToEmpty();
  tank->HandleTakeOff();
  // 1.25 less 1.249 leaves 0.001, so the tank runs dry within the next two frames.
  fly(124.9);
  EXPECT_TRUE(tank->isConsuming());
  fly(0.2);
  EXPECT_FALSE(tank->isConsuming());
  EXPECT_EQ(events->empty, 1);
}

TEST_F(FuelTest, WithoutAnEmptyHandlerTheTankFallsBelowZeroAndBurnsOn) {
  tank->HandleTakeOff();
  fly(110);
  EXPECT_TRUE(tank->isConsuming());
  EXPECT_NEAR(tank->fuelAmount(), -0.1f, 1e-3f);
}

TEST_F(FuelTest, EmptyTankStopsTheBurnOnceAndALaterPickupDoesNotRestartIt) {
  events->listenToEmpty();
  tank->HandleTakeOff();
  fly(100.1);
  EXPECT_FALSE(tank->isConsuming());
  EXPECT_EQ(events->empty, 1);
  // The last frame may overshoot, so the later pickup is measured from the amount really left, not
  // from 0.
  const float dry = tank->fuelAmount();
  EXPECT_LE(dry, 0.0f);
  collectPickup();
  fly(30);
  EXPECT_FLOAT_EQ(tank->fuelAmount(), dry + 0.25f);
  EXPECT_FALSE(tank->isConsuming());
  EXPECT_EQ(events->empty, 1);
}

TEST_F(FuelTest, DisabledTankIgnoresPickups) {
  tank->setEnabled(false);
  collectPickup();
  tank->setEnabled(true);
  collectPickup();
  // Only the second pickup counts, and enabling the tank again does not refill it: 1 + 0.25.
  EXPECT_FLOAT_EQ(tank->fuelAmount(), 1.25f);
}

}  // namespace
