#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "platform/core/log.h"

namespace physics_test {
namespace {

class PhysicsVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    VehicleController::resetSharedSettings();
    road(engine, {0, 0, 0}, {400, 1, 400});
    t = truck(engine, {0, 0.3f, 0});
    run(engine, 1.0);
  }
  void TearDown() override {
    VehicleController::resetSharedSettings();
  }
  /// Runs `seconds` and returns the lowest the truck's up axis pointed.
  float drive(double seconds) {
    float lowest = 1;
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.frame(1.0 / 60);
      lowest = std::min(lowest, t.root->transform().up().y);
    }
    return lowest;
  }
  float yaw() const { return t.root->transform().eulerAngles().y; }
  Axes& axes() { return engine.use<Axes>(); }

  Engine engine;
  Truck t;
};

TEST_F(PhysicsVehicle, AcceleratesBrakesReversesAndStaysUpright) {
  axes().set("Vertical", 1);
  EXPECT_GT(drive(0.5), 0.99f);
  EXPECT_EQ(t.controller->throttle(), 1.0f);
  EXPECT_GT(drive(2.5), 0.99f);
  const float fast = t.controller->forwardSpeed();
  EXPECT_GT(fast, 10.0f);
  EXPECT_GT(t.root->transform().position().z, 10.0f) << "forward is +z";

  axes().set("Vertical", -1);  // against the motion: brake
  EXPECT_GT(drive(0.5), 0.99f);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  EXPECT_EQ(t.controller->throttle(), 0.0f);
  EXPECT_LT(t.controller->forwardSpeed(), fast - 3.0f);

  EXPECT_GT(drive(4.0), 0.99f);  // stopped, then backwards
  EXPECT_LT(t.controller->forwardSpeed(), -3.0f);
  EXPECT_EQ(t.controller->throttle(), t.controller->forwardSpeed() > -t.controller->maxReverseSpeed ? -1.0f : 0.0f);
  EXPECT_GE(t.controller->forwardSpeed(), -t.controller->maxReverseSpeed - 0.5f);

  axes().set("Vertical", 1);  // brakes the reverse motion, then forward again
  drive(0.3);
  EXPECT_EQ(t.controller->brake(), 1.0f);
  drive(3.0);
  EXPECT_GT(t.controller->forwardSpeed(), 3.0f);
}

TEST_F(PhysicsVehicle, SpeedStaysWithinTheLimit) {
  t.controller->maxSpeed = 12;
  axes().set("Vertical", 1);
  drive(6.0);
  EXPECT_NEAR(t.controller->forwardSpeed(), 12.0f, 0.5f);
}

TEST_F(PhysicsVehicle, TurnsBothWaysOnTheRoadAndStaysUpright) {
  axes().set("Vertical", 1);
  drive(1.5);
  axes().set("Vertical", 0.3f);
  axes().set("Horizontal", 1);
  const float before = yaw();
  EXPECT_GT(drive(2.0), 0.95f);
  const float right = deltaAngle(before, yaw());
  EXPECT_GT(right, 30.0f) << "positive yaw is to the right";
  EXPECT_GT(t.fl->steerAngle, 0.0f);
  EXPECT_EQ(t.rl->steerAngle, 0.0f) << "only the front axle steers";
  axes().set("Horizontal", -1);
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

struct SteerCase {
  const char* name;
  bool byTilt, byWheel;
  float expected;  // with tilt x 0.25 (× sensitivity 2), wheel axis 0.7 and buttons -1
};

class PhysicsVehicleSteering : public PhysicsVehicle, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(PhysicsVehicleSteering, SwitchesChooseTheSource) {
  const SteerCase c = GetParam();
  VehicleController::steerByTilt = c.byTilt;
  VehicleController::steerByWheel = c.byWheel;
  axes().setTilt({0.25f, 0, -1});
  axes().set("SteeringWheel", 0.7f);
  axes().set("Horizontal", -1);
  drive(0.1);
  EXPECT_NE(t.controller->steering(), c.expected) << "eases in, not at once";
  drive(1.0);
  EXPECT_NEAR(t.controller->steering(), c.expected, 1e-5f);
  EXPECT_NEAR(t.fl->steerAngle, c.expected * t.controller->maxSteerAngle, 0.1f) << "at a standstill";
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsVehicleSteering,
                         ::testing::Values(SteerCase{"buttons", false, false, -1.0f},
                                           SteerCase{"tilt", true, false, 0.5f},
                                           SteerCase{"wheel", false, true, 0.7f},
                                           SteerCase{"tilt wins", true, true, 0.5f}),
                         [](const auto& test) {
                           std::string n = test.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(PhysicsVehicle, SwitchesAreClassWideAndReset) {
  VehicleController::steerByTilt = true;
  engine.registerScene(1, [](Engine& e) { e.createObject("Empty"); });
  engine.loadScene(1);
  EXPECT_TRUE(VehicleController::steerByTilt) << "kept across scenes";
  VehicleController::steerByWheel = true;
  VehicleController::resetSharedSettings();
  EXPECT_FALSE(VehicleController::steerByTilt);
  EXPECT_FALSE(VehicleController::steerByWheel);
}

TEST(PhysicsVehicleSetup, ControllerWithoutBodyLogsAndIdles) {
  Engine engine;
  LogCapture log;
  engine.createObject("Cart").add<VehicleController>();
  run(engine, 0.5);
  EXPECT_EQ(log.count("Cart (engine::VehicleController): no rigid body to drive"), 1u);
}

TEST(PhysicsAxes, StoreReadsWritesAndResets) {
  Engine engine;
  auto axes = [&]() -> Axes& { return engine.use<Axes>(); };
  EXPECT_EQ(axes().get("Vertical"), 0.0f);
  axes().set("Vertical", 0.5f);
  axes().set("Mouse X", -12.0f);  // not clamped: mouse axes are deltas
  EXPECT_EQ(axes().get("Vertical"), 0.5f);
  EXPECT_EQ(axes().get("Mouse X"), -12.0f);
  LogCapture log;
  axes().set("Vertical", NAN);
  axes().setTilt({INFINITY, 0, 0});
  EXPECT_EQ(log.errors(), 2u);
  EXPECT_EQ(axes().get("Vertical"), 0.5f);
  axes().setTilt({0.1f, 0.2f, -1});
  EXPECT_EQ(axes().tilt(), (Vec3{0.1f, 0.2f, -1}));
  axes().reset();
  EXPECT_EQ(axes().get("Mouse X"), 0.0f);
  EXPECT_EQ(axes().tilt(), Vec3{});
}

}  // namespace
}  // namespace physics_test
