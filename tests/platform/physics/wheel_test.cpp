/*
 * Builds small physics scenes with a four-wheeled truck and checks what its wheels report: ground
 * contact, spring compression, spin and pose. The tests take their road and truck from the shared
 * scene helpers, let `run` advance the simulation until the springs have settled or a torque has
 * had time to act, then read the wheels. Wheel settings are plain fields that a test may change
 * between runs. Several tests hold the body kinematic or leave out ground, so that a wheel without
 * contact can be examined.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace physics_test {

using engine::LogCapture;

namespace {

class PhysicsWheel : public ::testing::Test {
 protected:
  Engine engine;
  // Initialised from `engine`, so it has to stay declared after it.
  PhysicsWorld& world = engine.use<PhysicsWorld>();
};

TEST_F(PhysicsWheel, TruckOnARoadHasFourWheelsOnTheTaggedGround) {
  road(engine, {0, 0, 0}, {20, 1, 40}, "PickupPoint");
  Truck t = truck(engine, {0, 0.3f, 0}, false);
  run(engine, 2.0);
  float total = 0;
  for (WheelCollider* w : t.wheels()) {
    WheelHit hit;
    // ASSERT, because the next line dereferences `hit.collider`, which is null when a wheel has no
    // contact.
    ASSERT_TRUE(w->getGroundHit(hit)) << w->object().name();
    EXPECT_EQ(hit.collider->object().tag(), "PickupPoint");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_GT(w->compression(), 0.0f);
    EXPECT_LT(w->compression(), 1.0f) << "the springs carry the truck, not the stop";
    total += hit.force;
  }
  // The four forces must add up to 1500 * 9.81 = 14715, give or take 5 percent, which is about
  // 736.
  EXPECT_NEAR(total, 1500 * 9.81f, 1500 * 9.81f * 0.05f) << "the springs carry its weight";
  EXPECT_NEAR(t.body->velocity().length(), 0.0f, 0.05f) << "at rest";
  EXPECT_GT(t.root->transform().up().y, 0.999f);
}

TEST_F(PhysicsWheel, WheelsReportTheGroundEachStandsOn) {
  road(engine, {0, 0, 10}, {20, 1, 20}, "Droppoint");  // z from 0 to 20: the front wheels
  road(engine, {0, 0, -10}, {20, 1, 20}, "Road");      // z from -20 to 0: the rear wheels
  Truck t = truck(engine, {0, 0.3f, 0}, false);
  run(engine, 1.0);
  EXPECT_EQ(groundTag(*t.fl), "Droppoint");
  EXPECT_EQ(groundTag(*t.fr), "Droppoint");
  EXPECT_EQ(groundTag(*t.rl), "Road");
  EXPECT_EQ(groundTag(*t.rr), "Road");
}

TEST_F(PhysicsWheel, WheelOffTheEdgeReportsNoContact) {
  // Ground under fl, fr and rl only: rr (x 0.9, z -1.4) hangs over a hole.
  road(engine, {0, 0, 5}, {20, 1, 11}, "PickupPoint");    // z from -0.5
  // Overlaps the first road between z -0.5 and 0; both carry the same tag, so it does not matter
  // which of them a wheel there touches.
  road(engine, {-5, 0, -5}, {10, 1, 10}, "PickupPoint");  // x below 0, z below 0
  Truck t = truck(engine, {0, 0.3f, 0}, false);
  // Loaded towards fl, so that it rests on the other three instead of tipping over the
  // diagonal from fr to rl.
  t.body->setCenterOfMass({-0.3f, 0.2f, 0.3f});
  run(engine, 1.0);
  EXPECT_GT(t.root->transform().up().y, 0.99f);
  EXPECT_EQ(groundTag(*t.fl), "PickupPoint");
  EXPECT_EQ(groundTag(*t.fr), "PickupPoint");
  EXPECT_EQ(groundTag(*t.rl), "PickupPoint");
  EXPECT_FALSE(t.rr->isGrounded());
  WheelHit hit;
  // Starts from a non-null value that is never dereferenced, so the null check below passes only
  // if `getGroundHit` writes the field when it fails too.
  hit.collider = reinterpret_cast<Collider*>(&t);  // must be cleared
  EXPECT_FALSE(t.rr->getGroundHit(hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(t.rr->compression(), 0.0f);
}

TEST_F(PhysicsWheel, BrakeStopsARollingTruckAndMotorDrivesIt) {
  road(engine, {0, 0, 0}, {20, 1, 200});
  Truck t = truck(engine, {0, 0.3f, -50}, false);
  run(engine, 1.0);
  t.body->setVelocity({0, 0, 10});
  for (WheelCollider* w : t.wheels()) w->brakeTorque = 3000;
  run(engine, 2.0);
  EXPECT_LT(t.body->velocity().length(), 0.05f);
  for (WheelCollider* w : t.wheels()) {
    w->brakeTorque = 0;
    w->motorTorque = 1000;
  }
  run(engine, 1.0);
  EXPECT_GT(t.body->velocity().z, 3.0f);
  // Speed over circumference gives turns per second, times 60 gives rpm: at 3 units per second and
  // radius 0.4 that is 3 / 2.513 * 60, about 72.
  EXPECT_NEAR(t.rl->rpm(), t.body->velocity().z / (2 * kPi * 0.4f) * 60, 5.0f)
      << "wheels roll with the ground";
}

TEST_F(PhysicsWheel, WheelInTheAirSpinsUpAndBrakes) {
  Truck t = truck(engine, {0, 50, 0}, false);
  // A kinematic body does not fall, so the wheel stays clear of any ground and only its own
  // torques change its spin.
  t.body->setKinematic(true);
  t.fl->motorTorque = 100;
  run(engine, 1.0);
  EXPECT_FALSE(t.fl->isGrounded());
  EXPECT_GT(t.fl->rpm(), 100.0f);
  t.fl->motorTorque = 0;
  t.fl->brakeTorque = 1000;
  run(engine, 0.5);
  // Exact equality: the brake must bring the spin to zero and hold it there, without a remainder
  // or a swing into reverse.
  EXPECT_EQ(t.fl->rpm(), 0.0f);
}

TEST_F(PhysicsWheel, PoseHangsAtFullTravelInTheAirAndSitsOnTheGround) {
  road(engine, {0, 0, 0}, {20, 1, 20});
  Truck t = truck(engine, {0, 0.3f, 0}, false);
  run(engine, 2.0);
  Vec3 p;
  Quat q;
  t.fl->getWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.4f, 0.01f) << "the wheel's centre one radius above the road";
  t.fl->steerAngle = 20;
  // No step runs after the angle is set, so the pose has to follow `steerAngle` at once.
  t.fl->getWorldPose(p, q);
  EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-4f);
  // A right turn of 20 degrees takes the right vector from (1, 0, 0) to about (0.94, 0, -0.34),
  // and atan2(-0.34, 0.94) is -20 degrees.
  EXPECT_NEAR(std::atan2((q * Vec3::right()).z, (q * Vec3::right()).x) * kRadToDeg, -20.0f, 1.0f)
      << "steered to the right";
  Truck high = truck(engine, {30, 20, 0}, false);
  high.body->setKinematic(true);
  run(engine, 0.1);
  high.fl->getWorldPose(p, q);
  EXPECT_NEAR(p.y, 20 + 0.4f - 0.3f, 1e-4f);
}

TEST_F(PhysicsWheel, WheelWithoutBodyOrWithBadSettingsStaysOffTheGround) {
  testing_support::expectErrorLine(
      "Truck/fl (engine::WheelCollider): radius and mass must be above 0, suspension distance and "
      "brake torque not below 0, and every value a number");
  road(engine, {0, 0, 0}, {20, 1, 20});
  Object& loose = engine.createObject("Loose");
  loose.transform().setPosition({0, 0.5f, 0});
  auto& w = loose.add<WheelCollider>();
  Truck t = truck(engine, {5, 0.3f, 0}, false);
  LogCapture log;
  t.fl->radius = 0;
  run(engine, 1.0);
  EXPECT_FALSE(w.isGrounded());
  EXPECT_EQ(w.attachedRigidBody(), nullptr);
  EXPECT_FALSE(t.fl->isGrounded());
  // The radius stays 0 for a whole second of simulation, yet the complaint may be logged only
  // once, not once per step.
  EXPECT_EQ(log.count("fl (engine::WheelCollider): radius and mass must be above 0"), 1u);
  t.fl->radius = 0.4f;
  run(engine, 0.5);
  EXPECT_TRUE(t.fl->isGrounded());
}

TEST_F(PhysicsWheel, DestroyedGroundLeavesNoDanglingHit) {
  Object& ground = road(engine, {0, 0, 0}, {20, 1, 20});
  Truck t = truck(engine, {0, 0.3f, 0}, false);
  run(engine, 0.5);
  // Without a contact beforehand, the missing hit after the destruction would prove nothing.
  ASSERT_TRUE(t.fl->isGrounded());
  engine.destroy(ground);
  engine.frame(0.0);  // freed, no physics step yet
  WheelHit hit;
  EXPECT_FALSE(t.fl->getGroundHit(hit));
  EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace physics_test
