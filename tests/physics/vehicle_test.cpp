/*
 * Drives a truck on a flat road through its controller and checks speed, heading, steering and
 * tilt after set stretches of simulated time. The fixture builds the scene and lets the truck
 * settle; each test then sets throttle or steering, steps the engine with drive() and reads the
 * controller, the body or the wheels. The input struct is kept between calls, so a throttle set
 * once stays on while steering or braking is added. The last test needs no truck and checks a
 * controller that has no body.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "platform/core/log.h"
#include "support/error_lines.h"

namespace physics_test {

using engine::clamp;
using engine::deltaAngle;
using engine::LogCapture;

namespace {

class PhysicsVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    road(engine, {0, 0, 0}, {400, 1, 400});
    t = truck(engine, {0, 0.3f, 0});
    // One second lets the truck, placed slightly above the road, come to rest before a test
    // measures anything.
    run(engine, 1.0);
  }
  /// Runs `seconds` and returns the lowest the truck's up axis pointed.
  float drive(double seconds) {
    float lowest = 1;
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.5 s gives 30 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.frame(1.0 / 60);
      // The y of a unit up axis is the cosine of the tilt: 0.99 allows about 8 degrees and 0.95
      // about 18. Keeping the lowest value catches a lurch that has passed by the end of the
      // drive.
      lowest = std::min(lowest, t.root->transform().up().y);
    }
    return lowest;
  }
  float yaw() const { return t.root->transform().eulerAngles().y; }
  /// Hands the truck's controller the throttle or the steering, keeping the rest of the input.
  void throttle(float v) {
    input.throttle = v;
    t.controller->setDriverInput(input);
  }
  void steer(float v) {
    input.steering = v;
    t.controller->setDriverInput(input);
  }

  // Declared before the truck, so it is destroyed after the truck's references into it.
  Engine engine;
  Truck t;
  DriverInput input;
};

TEST_F(PhysicsVehicle, AcceleratesBrakesReversesAndStaysUpright) {
  throttle(1);
  EXPECT_GT(drive(0.5), 0.99f);
  EXPECT_EQ(t.controller->throttle(), 1.0f);
  EXPECT_GT(drive(2.5), 0.99f);
  const float fast = t.controller->forwardSpeed();
  EXPECT_GT(fast, 10.0f);
  EXPECT_GT(t.root->transform().position().z, 10.0f) << "forward is +z";

  throttle(-1);  // against the motion: brake
  EXPECT_GT(drive(0.5), 0.99f);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  // A throttle against the motion is turned into brake, and the drive is cut to 0 while that
  // lasts.
  EXPECT_EQ(t.controller->throttle(), 0.0f);
  EXPECT_LT(t.controller->forwardSpeed(), fast - 3.0f);

  EXPECT_GT(drive(4.0), 0.99f);  // stopped, then backwards
  EXPECT_LT(t.controller->forwardSpeed(), -3.0f);
  // Reverse drive is full until the reverse limit is reached and then drops to 0, so the expected
  // value depends on the speed at this moment. The next check allows 0.5 of overshoot.
  EXPECT_EQ(t.controller->throttle(), t.controller->forwardSpeed() > -t.controller->maxReverseSpeed ? -1.0f : 0.0f);
  EXPECT_GE(t.controller->forwardSpeed(), -t.controller->maxReverseSpeed - 0.5f);

  throttle(1);  // brakes the reverse motion, then forward again
  drive(0.3);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  drive(3.0);
  EXPECT_GT(t.controller->forwardSpeed(), 3.0f);
}

TEST_F(PhysicsVehicle, SpeedStaysWithinTheLimit) {
  // Lowered so that six seconds of full throttle are enough to reach the limit and be held there.
  t.controller->maxSpeed = 12;
  throttle(1);
  drive(6.0);
  EXPECT_NEAR(t.controller->forwardSpeed(), 12.0f, 0.5f);
}

TEST_F(PhysicsVehicle, TurnsBothWaysOnTheRoadAndStaysUpright) {
  throttle(1);
  drive(1.5);
  throttle(0.3f);
  steer(1);
  const float before = yaw();
  EXPECT_GT(drive(2.0), 0.95f);
  // deltaAngle keeps the sign right when the yaw wraps: from 350 to 30 the turn is +40, not -320.
  const float right = deltaAngle(before, yaw());
  EXPECT_GT(right, 30.0f) << "positive yaw is to the right";
  EXPECT_GT(t.fl->steerAngle, 0.0f);
  EXPECT_EQ(t.rl->steerAngle, 0.0f) << "only the front axle steers";
  steer(-1);
  const float mid = yaw();
  EXPECT_GT(drive(3.0), 0.95f);
  EXPECT_LT(deltaAngle(mid, yaw()), -30.0f);
  for (WheelCollider* w : t.wheels()) EXPECT_TRUE(w->isGrounded()) << w->object().name();
}

struct DragCase {
  float drag;
  float minSpeed, maxSpeed;  // one second after rolling at 10 units/s with no input
};

class PhysicsVehicleDrag : public PhysicsVehicle, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsVehicleDrag, DragHoldsOrLetsItRoll) {
  t.body->setDrag(GetParam().drag);
  t.body->setVelocity({0, 0, 10});
  drive(1.0);
  const float speed = t.body->velocity().length();
  EXPECT_GE(speed, GetParam().minSpeed);
  EXPECT_LE(speed, GetParam().maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsVehicleDrag,
                         ::testing::Values(DragCase{15.0f, 0.0f, 0.05f}, DragCase{0.01f, 9.5f, 10.0f}));

TEST_F(PhysicsVehicle, SteeringEasesTowardsItsTargetWithinTheLock) {
  // The targets run on from one another, so the last goes from -1 to the other end. The 3.0 lies
  // beyond the lock and must settle at 1.
  for (float target : {0.7f, -1.0f, 3.0f}) {
    steer(target);
    drive(0.1);
    const float expected = clamp(target, -1.0f, 1.0f);
    EXPECT_NE(t.controller->steering(), expected) << "eases in, not at once";
    drive(1.0);
    EXPECT_NEAR(t.controller->steering(), expected, 1e-5f) << target;
    EXPECT_NEAR(t.fl->steerAngle, expected * t.controller->maxSteerAngle, 0.1f) << "at a standstill";
  }
}

TEST_F(PhysicsVehicle, BrakeInputHoldsOnTopOfTheThrottle) {
  throttle(1);
  drive(2.0);
  const float fast = t.controller->forwardSpeed();
  // The throttle is still 1 in the kept input, so the truck slows only if the brake wins over it.
  input.brake = 1;
  t.controller->setDriverInput(input);
  drive(0.5);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  EXPECT_LT(t.controller->forwardSpeed(), fast - 3.0f);
}

TEST_F(PhysicsVehicle, InputThatIsNotANumberIsRefused) {
  testing_support::expectErrorLine("Truck (engine::VehicleController): refused driver input that is not a number");
  LogCapture log;
  throttle(0.5f);
  t.controller->setDriverInput({.throttle = NAN, .steering = 0, .brake = 0});
  t.controller->setDriverInput({.throttle = 0, .steering = INFINITY, .brake = 0});
  EXPECT_EQ(log.errors(), 2u);
  // The whole input is refused, not just the bad field: the second one carried a valid throttle of
  // 0, yet the earlier 0.5 stays.
  EXPECT_EQ(t.controller->driverInput().throttle, 0.5f);
}

TEST(PhysicsVehicleSetup, ControllerWithoutBodyLogsAndIdles) {
  testing_support::expectErrorLine("Cart (engine::VehicleController): no rigid body to drive");
  Engine engine;
  LogCapture log;
  engine.createObject("Cart").add<VehicleController>();
  // Half a second covers many frames, so a controller that logged in each of them would fail the
  // count of 1.
  run(engine, 0.5);
  EXPECT_EQ(log.count("Cart (engine::VehicleController): no rigid body to drive"), 1u);
}

}  // namespace
}  // namespace physics_test
