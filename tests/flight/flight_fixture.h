#pragma once
// A test engine with the flight stage's class-wide values at their start, before and after.

#include "flight/flight_stage.h"
#include "tests/support/engine_fixture.h"

namespace flight_testing {

class FlightTest : public testing_support::EngineTest {
 protected:
  FlightTest() { resetAll(); }
  ~FlightTest() override {
    game.reset();
    resetAll();
  }

 private:
  static void resetAll() { flight::resetFlightStage(); }
};

}  // namespace flight_testing

// Reaches the operations that only events and scenes call.
struct FlightTestAccess {
  template <class T>
  static void revive(T& fuel) {
    fuel.HandleRevive();
  }
};
