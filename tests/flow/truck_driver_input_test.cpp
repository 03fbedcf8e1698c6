// The truck's driver input: axes and tilt become throttle and steering for the vehicle
// controller, with the steering source chosen by the two class-wide switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/truck_driver_input.h"
#include "platform/core/log.h"
#include "platform/input/axes.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Axes;
using engine::Engine;

// A truck on a flat road in a bare engine, without the game's scenes. The steering switches are
// static and outlive the engine, so they are reset both before and after each test; otherwise one
// test's choice would steer the next.
class TruckDriverInputTest : public ::testing::Test {
 protected:
  TruckDriverInputTest() {
    TruckDriverInput::resetClassValues();
    physics_test::road(game, {0, 0, 0}, {400, 1, 400});
    t = physics_test::truck(game, {0, 0.3f, 0}, false);
    // Added before the controller, so the driver must not depend on finding one at the moment it
    // is added.
    driver = &t.root->add<TruckDriverInput>();
    t.controller = &t.root->add<engine::VehicleController>();
    // Lets the components start and the truck come to rest on the road before a test sets any
    // axis.
    physics_test::run(game, 1.0);
  }
  ~TruckDriverInputTest() override { TruckDriverInput::resetClassValues(); }

  Axes& axes() { return game.use<Axes>(); }

  // Owns the objects that t and driver point into, so those pointers are valid only as long as it
  // lives.
  Engine game;
  physics_test::Truck t;
  TruckDriverInput* driver = nullptr;
};

TEST_F(TruckDriverInputTest, TheThrottleAxisReachesTheControllerInTheSameStep) {
  axes().set("Vertical", 0.6f);
  game.frame(1.0 / 50);
  EXPECT_FLOAT_EQ(t.controller->driverInput().throttle, 0.6f);
  EXPECT_FLOAT_EQ(t.controller->throttle(), 0.6f) << "used by the step that read it";
  axes().set("Vertical", 5.0f);
  game.frame(1.0 / 50);
  // An axis of 5 is cut to 1. Throttle must not spill into the brake, which stays 0.
  EXPECT_FLOAT_EQ(t.controller->driverInput().throttle, 1.0f) << "clamped";
  EXPECT_EQ(t.controller->driverInput().brake, 0.0f);
}

// One combination of the two switches and the steering it must give. The three sources would give
// -1, 0.5 and 0.7, so the result shows which one was used.
struct SteerCase {
  const char* name;
  bool byTilt, byWheel;
  float expected;  // with tilt x 0.25 (× sensitivity 2), wheel axis 0.7 and buttons -1
};

class TruckDriverSteering : public TruckDriverInputTest,
                            public ::testing::WithParamInterface<SteerCase> {};

TEST_P(TruckDriverSteering, SwitchesChooseTheSource) {
  const SteerCase c = GetParam();
  TruckDriverInput::steerByTilt = c.byTilt;
  TruckDriverInput::steerByWheel = c.byWheel;
  // All three sources are active at once, so only the switches can decide between them.
  axes().setTilt({0.25f, 0, -1});
  axes().set("SteeringWheel", 0.7f);
  axes().set("Horizontal", -1);
  physics_test::run(game, 0.1);
  EXPECT_NE(t.controller->steering(), c.expected) << "eases in, not at once";
  physics_test::run(game, 1.0);
  EXPECT_NEAR(t.controller->steering(), c.expected, 1e-5f);
  // The front wheel turns by the same share of the maximum angle, for example half of it for a
  // tilt result of 0.5.
  EXPECT_NEAR(t.fl->steerAngle, c.expected * t.controller->maxSteerAngle, 0.1f)
      << "at a standstill";
}

INSTANTIATE_TEST_SUITE_P(Table, TruckDriverSteering,
                         ::testing::Values(SteerCase{"buttons", false, false, -1.0f},
                                           SteerCase{"tilt", true, false, 0.5f},
                                           SteerCase{"wheel", false, true, 0.7f},
                                           SteerCase{"tilt wins", true, true, 0.5f}),
                         [](const auto& test) {
                           // Test names may not contain spaces, so "tilt wins" becomes
                           // "tilt_wins".
                           std::string n = test.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(TruckDriverInputTest, SwitchesAreClassWideAndReset) {
  TruckDriverInput::steerByTilt = true;
  game.registerScene(1, [](Engine& e) { e.createObject("Empty"); });
  game.loadScene(1);
  EXPECT_TRUE(TruckDriverInput::steerByTilt) << "kept across scenes";
  TruckDriverInput::steerByWheel = true;
  TruckDriverInput::resetClassValues();
  EXPECT_FALSE(TruckDriverInput::steerByTilt);
  EXPECT_FALSE(TruckDriverInput::steerByWheel);
}

TEST(TruckDriverInputSetup, WithoutAVehicleItLogsAndDrivesNothing) {
  // Announced before the engine runs, since the error line is expected here and not a failure.
  testing_support::expectErrorLine("Hands (TruckDriverInput): no vehicle to drive");
  Engine game;
  engine::LogCapture log;
  game.createObject("Hands").add<TruckDriverInput>();
  // Runs for several steps, so a count of one shows that the message is not repeated at each step.
  physics_test::run(game, 0.2);
  EXPECT_EQ(log.count("Hands (TruckDriverInput): no vehicle to drive"), 1u);
}

}  // namespace
