/*
 * Runs small scenes frame by frame and checks which collisions are reported, to which object and
 * with what details. Objects carry a Recorder, which gathers the other side's name and the full
 * report, and the tests read it once the run is over. Each side sees the contact from its own
 * point of view, so normals are opposite.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.h"

namespace physics_test {
namespace {

class PhysicsCollision : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.use<PhysicsWorld>();
};

TEST_F(PhysicsCollision, LandingIsReportedOnceToBothSides) {
  // The road's name stays "Road" and only its tag differs, so names and tags can be told apart in
  // the checks below.
  Object& water = road(engine, {0, 0, 0}, {20, 1, 20}, "Waterfail");
  water.add<Recorder>();
  Object& b = ball(engine, "Ball", {0, 5, 0});
  b.add<Recorder>();
  run(engine, 3.0);
  const Recorder& onBall = *b.get<Recorder>();
  ASSERT_EQ(onBall.collisions, std::vector<std::string>{"Road"});
  EXPECT_EQ(onBall.hits[0].collider->object().tag(), "Waterfail");
  EXPECT_EQ(onBall.hits[0].rigidBody, nullptr);
  EXPECT_GT(onBall.hits[0].normal.y, 0.9f) << "from the ground towards the ball";
  // The ball's underside falls 4.5 before it touches: sqrt(2 * 9.8 * 4.5) is about 9.4.
  EXPECT_GT(onBall.hits[0].relativeVelocity.y, 9.0f) << "the ground comes up at the falling ball";
  EXPECT_NEAR(onBall.hits[0].point.y, 0.0f, 0.05f);
  const Recorder& onWater = *water.get<Recorder>();
  ASSERT_EQ(onWater.collisions, std::vector<std::string>{"Ball"});
  EXPECT_LT(onWater.hits[0].normal.y, -0.9f);
  EXPECT_EQ(onWater.hits[0].rigidBody, b.get<RigidBody>());
  EXPECT_TRUE(onBall.triggers.empty());
}

TEST_F(PhysicsCollision, TwoBodiesHittingEachOther) {
  Object& a = ball(engine, "A", {-2, 0, 0});
  Object& b = ball(engine, "B", {2, 0, 0});
  for (Object* o : {&a, &b}) {
    o->get<RigidBody>()->setUseGravity(false);
    o->add<Recorder>();
  }
  a.get<RigidBody>()->setVelocity({3, 0, 0});
  // The surfaces are 4 - 2 * 0.5 = 3 apart, so at speed 3 they meet after about 1 s.
  run(engine, 2.0);
  EXPECT_EQ(a.get<Recorder>()->collisions, std::vector<std::string>{"B"});
  EXPECT_EQ(b.get<Recorder>()->collisions, std::vector<std::string>{"A"});
  EXPECT_GT(b.get<RigidBody>()->velocity().x, 1.0f) << "the hit pushed B";
}

TEST_F(PhysicsCollision, NothingDynamicMeansNoReport) {
  Object& wall = box(engine, "Wall", {0, 0, 0}, {1, 4, 4});
  wall.add<Recorder>();
  Object& k = ball(engine, "Kinematic", {-3, 0, 0});
  k.get<RigidBody>()->setKinematic(true);
  k.add<Recorder>();
  // Sixty moves of 0.1 carry the ball from x = -3 to 3, right through the wall.
  for (int i = 0; i < 60; ++i) {
    k.transform().translate({0.1f, 0, 0}, Space::World);
    engine.frame(1.0 / 60);
  }
  EXPECT_TRUE(wall.get<Recorder>()->collisions.empty());
  EXPECT_TRUE(k.get<Recorder>()->collisions.empty());
}

TEST_F(PhysicsCollision, ChildColliderContactReachesTheBodysObject) {
  road(engine, {0, 0, 0}, {20, 1, 20}, "Waterfail");
  Object& root = engine.createObject("Truck");
  root.transform().setPosition({0, 3, 0});
  root.add<RigidBody>();
  root.add<Recorder>();
  Object& chassis = box(engine, "Chassis", {}, {1, 1, 1});
  // The chassis has a collider but no body of its own, so it belongs to the root's, and the report
  // goes there.
  chassis.setParent(&root, false);
  run(engine, 2.0);
  ASSERT_EQ(root.get<Recorder>()->collisions, std::vector<std::string>{"Road"});
  EXPECT_EQ(root.get<Recorder>()->hits[0].collider->object().tag(), "Waterfail");
}

}  // namespace
}  // namespace physics_test
