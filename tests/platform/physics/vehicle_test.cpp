/*
 * Drives a truck on a large flat road through its controller and checks speed, braking, reversing
 * and steering. Tests set the pedals or the steering with throttle and steer, let time pass with
 * drive or step, and read the controller, the wheels and the body. The input stays in force until
 * it is replaced, so the order of those calls tells the story of each test. Many limits are
 * ranges, because the motion comes from simulated wheels and not from a formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace physics_test {

using engine::clamp;
using engine::deltaAngle;
using engine::LogCapture;

namespace {

class PhysicsVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The truck gets a second to settle on its wheels, so that no test starts with it still
    // dropping.
    road(engine, {0, 0, 0}, {400, 1, 400});
    t = truck(engine, {0, 0.3f, 0});
    run(engine, 1.0);
  }
  /// Runs `seconds` and returns the lowest the truck's up axis pointed.
  float drive(double seconds) {
    // The y part of the up axis is 1 when level and falls with the tilt: 0.99 is about 8 degrees
    // and 0.95 about 18. Keeping the lowest value catches a wobble that has passed by the end.
    float lowest = 1;
    // Adding 0.5 rounds to the nearest frame. Without it a product such as 5.9999 would be cut to
    // 5 and lose a frame.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.frame(1.0 / 60);
      lowest = std::min(lowest, t.root->transform().up().y);
    }
    return lowest;
  }
  /// One frame the length of a physics step, so exactly one step runs.
  void step() { engine.frame(engine.clock().fixedDeltaTime()); }
  float yaw() const { return t.root->transform().eulerAngles().y; }
  /// Hands the truck's controller the throttle or the steering, keeping the rest of the input.
  void throttle(float v) {
    // Only this one field changes and the whole input is handed over again, so steering or a brake
    // set earlier stays on.
    input.throttle = v;
    t.controller->setDriverInput(input);
  }
  void steer(float v) {
    input.steering = v;
    t.controller->setDriverInput(input);
  }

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

  // The same pedal brakes while the truck rolls forward and drives backwards once it has stopped.
  // While braking, the controller reports a full brake and no throttle.
  throttle(-1);  // against the motion: brake
  EXPECT_GT(drive(0.5), 0.99f);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  EXPECT_EQ(t.controller->throttle(), 0.0f);
  EXPECT_LT(t.controller->forwardSpeed(), fast - 3.0f);

  EXPECT_GT(drive(4.0), 0.99f);  // stopped, then backwards
  EXPECT_LT(t.controller->forwardSpeed(), -3.0f);
  // Near the reverse limit the controller may have cut the throttle, so the expected value follows
  // the speed instead of being fixed at -1.
  EXPECT_EQ(t.controller->throttle(),
            t.controller->forwardSpeed() > -t.controller->maxReverseSpeed ? -1.0f : 0.0f);
  EXPECT_GE(t.controller->forwardSpeed(), -t.controller->maxReverseSpeed - 0.5f);

  throttle(1);  // brakes the reverse motion, then forward again
  drive(0.3);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  drive(3.0);
  EXPECT_GT(t.controller->forwardSpeed(), 3.0f);
}

// Six seconds at full throttle is ample to get there, so the result shows the limit and not a lack
// of time. Half a unit is allowed either way.
TEST_F(PhysicsVehicle, SpeedStaysWithinTheLimit) {
  t.controller->maxSpeed = 12;
  throttle(1);
  drive(6.0);
  EXPECT_NEAR(t.controller->forwardSpeed(), 12.0f, 0.5f);
}

TEST_F(PhysicsVehicle, TurnsBothWaysOnTheRoadAndStaysUpright) {
  throttle(1);
  drive(1.5);
  // Eases off before steering, so the truck keeps moving through the turn without gaining speed as
  // it would at full throttle.
  throttle(0.3f);
  steer(1);
  const float before = yaw();
  EXPECT_GT(drive(2.0), 0.95f);
  const float right = deltaAngle(before, yaw());
  EXPECT_GT(right, 30.0f) << "positive yaw is to the right";
  EXPECT_GT(t.fl->steerAngle, 0.0f);
  EXPECT_EQ(t.rl->steerAngle, 0.0f) << "only the front axle steers";
  // Straight from full right to full left without a pause, the harder case for staying upright.
  // The second turn is measured from mid, so the first one does not count towards it.
  steer(-1);
  const float mid = yaw();
  EXPECT_GT(drive(3.0), 0.95f);
  EXPECT_LT(deltaAngle(mid, yaw()), -30.0f);
  for (WheelCollider* w : t.wheels()) EXPECT_TRUE(w->isGrounded()) << w->object().name();
}

// It lives in the unnamed namespace, so other test files can have a struct of the same name.
struct DragCase {
  float drag;
  float minSpeed, maxSpeed;  // one second after rolling at 10 units/s with no input
};

class PhysicsVehicleDrag : public PhysicsVehicle, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsVehicleDrag, DragHoldsOrLetsItRoll) {
  // The body's drag alone: no rolling resistance, no engine braking.
  t.controller->rollingResistance = 0;
  t.controller->engineBrakeTorque = 0;
  // With the controller's own resistance set to 0 above, this value is what should slow the truck.
  // At 0.01 about 9.9 of the 10 units/s would be left after a second, and the lower limit of 9.5
  // leaves some room for the wheels.
  t.body->setDrag(GetParam().drag);
  t.body->setVelocity({0, 0, 10});
  drive(1.0);
  const float speed = t.body->velocity().length();
  EXPECT_GE(speed, GetParam().minSpeed);
  EXPECT_LE(speed, GetParam().maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsVehicleDrag,
                         ::testing::Values(DragCase{15.0f, 0.0f, 0.05f},
                                           DragCase{0.01f, 9.5f, 10.0f}));

// Each target starts from where the last one ended. At 4 per second, 0.1 s moves the steering by
// 0.4, too little to reach any of them. The longest way, from -1 to 1, takes 0.5 s and so fits in
// the further second. The 3.0 must be held to 1.
TEST_F(PhysicsVehicle, SteeringEasesTowardsItsTargetWithinTheLock) {
  for (float target : {0.7f, -1.0f, 3.0f}) {
    steer(target);
    drive(0.1);
    const float expected = clamp(target, -1.0f, 1.0f);
    EXPECT_NE(t.controller->steering(), expected) << "eases in, not at once";
    drive(1.0);
    EXPECT_NEAR(t.controller->steering(), expected, 1e-5f) << target;
    EXPECT_NEAR(t.fl->steerAngle, expected * t.controller->maxSteerAngle, 0.1f)
        << "at a standstill";
  }
}

TEST_F(PhysicsVehicle, BrakeInputHoldsOnTopOfTheThrottle) {
  throttle(1);
  drive(2.0);
  const float fast = t.controller->forwardSpeed();
  // The throttle stays at 1 in the same input, so the truck can only slow down if the brake wins
  // over it.
  input.brake = 1;
  t.controller->setDriverInput(input);
  drive(0.5);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  EXPECT_LT(t.controller->forwardSpeed(), fast - 3.0f);
}

TEST_F(PhysicsVehicle, LetGoAtSpeedItRollsOnAndComesToRestWithinEightSeconds) {
  // The speed is set directly and no pedal is touched, so only the controller's resistance and
  // engine braking slow the truck. The brake value of 0 confirms that.
  t.body->setVelocity({0, 0, 22});
  drive(1.0);
  const float afterOne = t.controller->forwardSpeed();
  EXPECT_GT(afterOne, 16.0f) << "rolls on: the engine brakes, not the brake pedal";
  EXPECT_LT(afterOne, 20.5f) << "but it does slow down";
  EXPECT_EQ(t.controller->brake(), 0.0f);
  drive(7.0);
  EXPECT_LT(std::fabs(t.controller->forwardSpeed()), 0.05f) << "at rest 8 s after letting go";
  const Vec3 rest = t.root->transform().position();
  // Two more seconds at rest show that it neither creeps away nor starts to reverse.
  drive(2.0);
  EXPECT_LT((t.root->transform().position() - rest).length(), 0.05f) << "and it stays there";
}

TEST_F(PhysicsVehicle, WithTheThrottleHeldTheResistanceOnlyTakesALittleOff) {
  // Rolling resistance holds back a little all the time; engine braking only off the throttle.
  t.controller->maxSpeed = 40;
  throttle(1);
  drive(2.0);
  EXPECT_GT(t.controller->forwardSpeed(), 16.0f);
}

TEST_F(PhysicsVehicle, HeldBrakeStopsTheTruckAndReversesOnlyAfterAMomentAtRest) {
  throttle(1);
  drive(2.0);
  ASSERT_GT(t.controller->forwardSpeed(), 10.0f);
  throttle(-1);
  const float frame = engine.clock().fixedDeltaTime();
  // A time of -1 means that the event has not happened yet, and slowest starts far above any speed
  // reached here so that the first reading replaces it.
  float clock = 0, stoppedAt = -1, reversedAt = -1, slowest = 100;
  for (int i = 0; i < 300 && reversedAt < 0; ++i) {
    step();
    clock += frame;
    const float speed = t.controller->forwardSpeed();
    // A negative throttle is the sign that reversing has begun. The loop leaves before the checks
    // below, as forward gear and full brake are expected only up to that moment.
    if (t.controller->throttle() < 0) {
      reversedAt = clock;
      break;
    }
    slowest = std::min(slowest, speed);
    EXPECT_EQ(t.controller->gear(), 1);
    EXPECT_EQ(t.controller->brake(), 1.0f) << "at " << clock << " s, " << speed << " units/s";
    if (stoppedAt < 0 && std::fabs(speed) < 0.3f) stoppedAt = clock;
  }
  ASSERT_GE(stoppedAt, 0.0f) << "the brake stops the truck";
  ASSERT_GE(reversedAt, 0.0f) << "a brake held at rest reverses";
  EXPECT_GT(slowest, -0.3f) << "never rolled backwards before reversing";
  // Both times are read once per step, so each can be late by part of a step. The tolerance of one
  // and a half steps allows for that.
  EXPECT_NEAR(reversedAt - stoppedAt, t.controller->reverseDelay, 1.5f * frame);
  EXPECT_EQ(t.controller->gear(), -1);
  drive(1.5);
  EXPECT_LT(t.controller->forwardSpeed(), -2.0f);
}

TEST_F(PhysicsVehicle, PressingBackAnewAtRestReversesAtOnce) {
  // From the start: the truck stands, the pedal goes back.
  throttle(-1);
  step();
  EXPECT_EQ(t.controller->throttle(), -1.0f);
  EXPECT_EQ(t.controller->gear(), -1);
  // After a stop: brake to rest, let go, press again.
  throttle(1);
  drive(2.0);
  throttle(-1);
  step();
  EXPECT_EQ(t.controller->gear(), 1) << "moving forward: the pedal brakes";
  for (int i = 0; i < 300 && std::fabs(t.controller->forwardSpeed()) >= 0.3f; ++i) step();
  // Letting go for one step is what makes the next press a new one. If the pedal were simply held,
  // the truck would wait out the reverse delay first, as the test above shows.
  throttle(0);
  step();
  EXPECT_EQ(t.controller->gear(), 1);
  throttle(-1);
  step();
  EXPECT_EQ(t.controller->gear(), -1);
  EXPECT_EQ(t.controller->throttle(), -1.0f);
}

/// How far the steering moves in 0.1 s from the centre, at a forward speed.
struct SteerRateCase {
  float speed;
  // Bounds for steering(), where 1 is full lock. At rest 0.1 s at 4 per second gives 0.4, the
  // middle of the first range.
  float minStep, maxStep;
};

class PhysicsVehicleSteerRate : public PhysicsVehicle,
                                public ::testing::WithParamInterface<SteerRateCase> {};

TEST_P(PhysicsVehicleSteerRate, SteeringIsQuickerAtWalkingPaceThanAtSpeed) {
  t.controller->maxSpeed = 25;
  t.body->setVelocity({0, 0, GetParam().speed});
  // Full throttle keeps a moving truck from slowing down during the short measurement. The one at
  // rest gets none, or it would drive off.
  throttle(GetParam().speed > 0 ? 1.0f : 0.0f);
  drive(1.0 / 60);
  steer(1);
  drive(0.1);
  EXPECT_GE(t.controller->steering(), GetParam().minStep);
  EXPECT_LE(t.controller->steering(), GetParam().maxStep);
  // Let go: it straightens at the quick rate whatever the speed.
  steer(0);
  drive(0.1);
  // Exactly 0: the steering has at most about 0.4 to go back, which the quick rate covers in 0.1
  // s, and it must stop at the centre without swinging past.
  EXPECT_EQ(t.controller->steering(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsVehicleSteerRate,
    ::testing::Values(SteerRateCase{0.0f, 0.38f, 0.42f},   // steerSpeed 4 per second
                      SteerRateCase{1.5f, 0.35f, 0.42f},   // walking pace
                      SteerRateCase{20.0f, 0.12f, 0.22f},  // near the top speed
                      SteerRateCase{25.0f, 0.10f, 0.16f}));

TEST_F(PhysicsVehicle, AtSpeedAQuarterTurnTakesLongerAndAWiderCircleThanAtWalkingPace) {
  // Full lock from a steady speed until the truck faces 90 degrees to the right: the time it
  // takes and the ground it covers.
  auto quarterTurn = [&](float speed, float& seconds, float& distance) {
    // Puts the truck back to the same start for both runs, near one end of the road so that the
    // fast one has room. The rotation and both velocities are reset too, or the second run would
    // begin with the turn of the first.
    t.root->get<RigidBody>()->setPosition({0, 0.3f, -150});
    t.root->get<RigidBody>()->setRotation(Quat::euler(0, 0, 0));
    t.body->setAngularVelocity({});
    t.body->setVelocity({0, 0, speed});
    t.controller->maxSpeed = 25;
    steer(0);
    seconds = distance = 0;
    const float start = yaw();
    Vec3 last = t.root->transform().position();
    // The time counts only once the steering is on. A truck that never gets round ends the loop at
    // 10 s, which then fails the fastTime limit below instead of running forever.
    for (int i = 0; deltaAngle(start, yaw()) < 90.0f && seconds < 10.0f; ++i) {
      if (i == 30) steer(1);  // after half a second to settle
      // Holds the speed by giving more throttle the further the truck falls behind. At 19 of 20
      // units/s it is 1 × 0.5 + 0.1 = 0.6. The lower limit of 0 means that a truck going too fast
      // rolls and is never braked or reversed.
      throttle(clamp((speed - t.controller->forwardSpeed()) * 0.5f + 0.1f, 0.0f, 1.0f));
      drive(1.0 / 60);
      if (i < 30) continue;
      seconds += 1.0f / 60;
      const Vec3 now = t.root->transform().position();
      distance += (now - last).length();
      last = now;
    }
  };
  float slowTime, slowDistance, fastTime, fastDistance;
  quarterTurn(3.0f, slowTime, slowDistance);
  quarterTurn(20.0f, fastTime, fastDistance);
  EXPECT_LT(slowDistance, 12.0f) << "at walking pace the truck turns on the spot, nearly";
  EXPECT_GT(fastTime, 2.2f) << "at speed a quarter turn takes a while";
  EXPECT_LT(fastTime, 10.0f) << "but it does turn";
  EXPECT_GT(fastDistance, 3.0f * slowDistance);
}

// The second bad input has a valid throttle of 0, yet 0.5 is still there afterwards, so an input
// is refused as a whole and not field by field.
TEST_F(PhysicsVehicle, InputThatIsNotANumberIsRefused) {
  testing_support::expectErrorLine(
      "Truck (engine::VehicleController): refused driver input that is not a number");
  LogCapture log;
  throttle(0.5f);
  t.controller->setDriverInput({.throttle = NAN, .steering = 0, .brake = 0});
  t.controller->setDriverInput({.throttle = 0, .steering = INFINITY, .brake = 0});
  EXPECT_EQ(log.errors(), 2u);
  EXPECT_EQ(t.controller->driverInput().throttle, 0.5f);
}

// Without the fixture, which would build a road and a truck that are not wanted here. The capture
// is in place before the cart exists, and half a second of frames must still give one error and
// not one per frame.
TEST(PhysicsVehicleSetup, ControllerWithoutBodyLogsAndIdles) {
  testing_support::expectErrorLine("Cart (engine::VehicleController): no rigid body to drive");
  Engine engine;
  LogCapture log;
  engine.createObject("Cart").add<VehicleController>();
  run(engine, 0.5);
  EXPECT_EQ(log.count("Cart (engine::VehicleController): no rigid body to drive"), 1u);
}

}  // namespace
}  // namespace physics_test
