// Hands off after take-off, the aeroplane of a real air level flies on at the height it was
// left at: the wings carry its weight at cruise, the stick centred holds the nose level, and
// nothing in the trim makes it climb or sink by itself. Whatever throttle a player leaves
// the bar at from a third up, the height holds within a few metres over a minute.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/flight_stage.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/scrollbar.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

class HandsOffFlight : public GameplayTest, public ::testing::WithParamInterface<float> {
 protected:
  HandsOffFlight() { flight::resetFlightStage(); }
  ~HandsOffFlight() override {
    game.reset();
    flight::resetFlightStage();
  }
  engine::Object& plane() { return *game->findWithTag("Player"); }
  AeroplaneController& model() { return *plane().get<AeroplaneController>(); }
  float height() { return plane().transform().position().y; }
  void pitchAxis(float v) { axes().set(AeroplaneUserControl4Axis::kPitchAxis, v); }
};

TEST_P(HandsOffFlight, HoldsItsHeightForAMinute) {
  const float bar = GetParam();
  startLevel(1);
  object("ThrottleBar").get<engine::Scrollbar>()->setValue(bar);
  // Take off as a player does: the stick back a little once rolling, until well clear of the
  // strip, then let go of it.
  const float ground = height();
  int frame = 0;
  for (; frame < 60 * 40 && height() < ground + 15.0f; ++frame) {
    pitchAxis(model().ForwardSpeed() > 7.0f ? -0.4f : 0.0f);
    frames(1);
  }
  ASSERT_GE(height(), ground + 15.0f) << "never climbed away from the strip";
  pitchAxis(0.0f);
  seconds(5);  // the nose settles back to level
  const float start = height();
  const bool trace = std::getenv("FLY_TRACE") != nullptr;
  float lowest = start, highest = start;
  for (int s = 0; s < 60; ++s) {
    seconds(1);
    lowest = std::min(lowest, height());
    highest = std::max(highest, height());
    if (trace)
      std::cout << "t=" << s << " y=" << height() << " v=" << model().ForwardSpeed()
                << " vy=" << plane().get<engine::RigidBody>()->velocity().y
                << " pitch=" << model().PitchAngle() * 57.3f << "\n";
  }
  EXPECT_LT(highest - start, 3.0f) << "climbs by itself";
  EXPECT_LT(start - lowest, 3.0f) << "sinks by itself";
  EXPECT_GT(model().ForwardSpeed(), 0.9f * model().MaxSpeed()) << "no longer at cruise";
}

// The full bar, the bar a player opens to half, and the slowest bar that holds cruise.
INSTANTIATE_TEST_SUITE_P(Throttle, HandsOffFlight, ::testing::Values(1.0f, 0.5f, 0.35f),
                         [](const auto& test) {
                           return "Bar" + std::to_string(static_cast<int>(test.param * 100));
                         });

}  // namespace
}  // namespace gameplay_test
