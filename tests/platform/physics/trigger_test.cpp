/*
 * Checks when a trigger volume reports a collider, how often, and to which objects. Tests place a
 * zone at the origin, send balls or boxes into it, and read the names that each object's Recorder
 * collected in its triggers list. An entry counts once until the collider has left or was switched
 * off, and both sides hear of it. The last test changes the world from within a report.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.h"

namespace physics_test {
namespace {

class PhysicsTrigger : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.use<PhysicsWorld>();

  // The Recorder is added here because the tests read it from the returned object without checking
  // that it exists.
  Object& zone(Vec3 position = {0, 0, 0}, Vec3 size = {4, 4, 4}) {
    Object& z = box(engine, "Zone", position, size, "ck", true);
    z.add<Recorder>();
    return z;
  }
  /// A weightless ball moving at `velocity`.
  Object& mover(std::string name, Vec3 position, Vec3 velocity) {
    Object& o = ball(engine, std::move(name), position);
    o.get<RigidBody>()->setUseGravity(false);
    o.get<RigidBody>()->setVelocity(velocity);
    o.add<Recorder>();
    return o;
  }
};

TEST_F(PhysicsTrigger, BodyEnteringIsReportedOnceToBothObjects) {
  Object& z = zone();
  Object& a = mover("A", {-6, 0, 0}, {4, 0, 0});  // inside after about a second, for a while
  run(engine, 2.0);
  EXPECT_EQ(z.get<Recorder>()->triggers, std::vector<std::string>{"A"});
  EXPECT_EQ(a.get<Recorder>()->triggers, std::vector<std::string>{"Zone"});
  EXPECT_TRUE(z.get<Recorder>()->collisions.empty()) << "a trigger is no solid contact";
  EXPECT_NEAR(a.transform().position().x, 2.0f, 0.1f) << "and does not stop the body";
}

TEST_F(PhysicsTrigger, TwoCollidersEnteringInOneStepReportTwoEntries) {
  Object& z = zone();
  mover("A", {-3, 0, 0}, {5, 0, 0});
  mover("B", {3, 0, 0}, {-5, 0, 0});
  // Both 0.5 from the zone's faces: both are in after the same step.
  int frames = 0;
  // At 0.1 units per frame this takes about five frames. Stopping at the first report and then
  // expecting both names proves that they came in the same step. The limit of 60 keeps a missing
  // report from hanging the test.
  while (z.get<Recorder>()->triggers.empty() && frames < 60) {
    engine.frame(0.02);
    ++frames;
  }
  EXPECT_EQ(z.get<Recorder>()->triggers, (std::vector<std::string>{"A", "B"}));
  run(engine, 0.2, 0.02);
  EXPECT_EQ(z.get<Recorder>()->triggers.size(), 2u);
}

// The collider is on the child and the body on the root, so both of those objects hear about the
// zone. The zone itself gets a single entry, under the collider's name and not the body's.
TEST_F(PhysicsTrigger, ChildColliderEntryReachesItsObjectAndTheBodysObject) {
  Object& z = zone();
  Object& root = engine.createObject("Plane");
  root.transform().setPosition({-8, 0, 0});
  root.add<Recorder>();
  auto& rb = root.add<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity({4, 0, 0});
  Object& wing = box(engine, "Wing", {}, {1, 1, 1});
  wing.setParent(&root, false);
  wing.add<Recorder>();
  run(engine, 2.0);
  EXPECT_EQ(z.get<Recorder>()->triggers, std::vector<std::string>{"Wing"});
  EXPECT_EQ(wing.get<Recorder>()->triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(root.get<Recorder>()->triggers, std::vector<std::string>{"Zone"});
}

// Each run carries the ball 6 units, from -3 to 3 and back. It is clear of the zone once its
// centre is 1.5 units past the middle, so both passes end well outside.
TEST_F(PhysicsTrigger, LeavingAndComingBackReportsAgain) {
  Object& z = zone({0, 0, 0}, {2, 2, 2});
  Object& a = mover("A", {-3, 0, 0}, {6, 0, 0});
  run(engine, 1.0);  // through and out on the other side
  EXPECT_EQ(z.get<Recorder>()->triggers.size(), 1u);
  a.get<RigidBody>()->setVelocity({-6, 0, 0});
  run(engine, 1.0);
  EXPECT_EQ(z.get<Recorder>()->triggers.size(), 2u);
}

// The ball lands and lies still inside the zone for most of the three seconds. The road crosses
// the zone as well, yet is not listed, as it has no body.
TEST_F(PhysicsTrigger, RestingInsideDoesNotRepeat) {
  Object& z = zone({0, 0, 0}, {4, 4, 4});
  road(engine, {0, 0, 0}, {20, 1, 20});
  ball(engine, "Ball", {0, 1, 0}).add<Recorder>();
  run(engine, 3.0);
  EXPECT_EQ(z.get<Recorder>()->triggers, std::vector<std::string>{"Ball"});
}

TEST_F(PhysicsTrigger, ColliderSwitchedOffAndOnBetweenStepsEntersAgain) {
  Object& z = zone({0, 0, 0}, {4, 4, 4});
  Object& a = mover("A", {0, 0, 0}, {});
  run(engine, 0.1, 0.02);
  ASSERT_EQ(z.get<Recorder>()->triggers.size(), 1u);
  // Looking at overlaps from one step to the next would show no change here, since the ball is
  // inside both times. Switching the collider off has to end the old entry by itself.
  a.get<Collider>()->setEnabled(false);  // out and back in before the next step
  a.get<Collider>()->setEnabled(true);
  run(engine, 0.1, 0.02);
  EXPECT_EQ(z.get<Recorder>()->triggers, (std::vector<std::string>{"A", "A"}));
  run(engine, 0.1, 0.02);
  EXPECT_EQ(z.get<Recorder>()->triggers.size(), 2u) << "and once only";
}

// Nothing in this scene has a body, so overlapping from the start is not an entry, whether the
// other collider is solid or a trigger.
TEST_F(PhysicsTrigger, StaticCollidersAndOtherStaticTriggersAreNotSeen) {
  Object& z = zone();
  box(engine, "Wall", {0, 0, 0}, {1, 1, 1});
  box(engine, "Other", {1, 0, 0}, {1, 1, 1}, "ck", true);
  run(engine, 0.5);
  EXPECT_TRUE(z.get<Recorder>()->triggers.empty());
}

// Sixty moves of 0.1 bring the ball from -6 to the middle of the zone. It has no velocity of its
// own, so the entry depends on the moves made through the transform.
TEST_F(PhysicsTrigger, KinematicBodyMovedByCodeEnters) {
  Object& z = zone();
  Object& plane = ball(engine, "Plane", {-6, 0, 0});
  plane.get<RigidBody>()->setKinematic(true);
  for (int i = 0; i < 60; ++i) {
    plane.transform().translate({0.1f, 0, 0}, Space::World);
    engine.frame(1.0 / 60);
  }
  EXPECT_EQ(z.get<Recorder>()->triggers, std::vector<std::string>{"Plane"});
}

// The sensor overlaps the chassis from the start, but both belong to the same body, so that pair
// stays silent. The post is solid and static and is entered by the sensor alone, since its meeting
// with the solid chassis is a contact and not a trigger entry. The gate is a trigger, so it lists
// both boxes.
TEST_F(PhysicsTrigger, TriggerMovingWithABodyEntersStaticThingsButNotItsOwnBody) {
  Object& root = engine.createObject("Truck");
  root.transform().setPosition({-8, 0, 0});
  root.add<Recorder>();
  auto& rb = root.add<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity({4, 0, 0});
  box(engine, "Chassis", {}, {1, 1, 1}).setParent(&root, false);
  Object& sensor = box(engine, "Sensor", {}, {2, 2, 2}, "Untagged", true);
  sensor.setParent(&root, false);
  Object& post = box(engine, "Post", {0, 0, 0}, {0.5f, 3, 0.5f});
  post.add<Recorder>();
  Object& gate = box(engine, "Gate", {0, 0, 0}, {0.5f, 3, 6}, "Win", true);
  gate.add<Recorder>();
  run(engine, 3.0);
  const auto& seen = root.get<Recorder>()->triggers;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Chassis"), 0) << "never its own body";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Post"), 1);
  EXPECT_EQ(post.get<Recorder>()->triggers, std::vector<std::string>{"Sensor"});
  // The wider sensor reaches the gate first.
  EXPECT_EQ(gate.get<Recorder>()->triggers, (std::vector<std::string>{"Sensor", "Chassis"}));
}

/// Changes the world from inside a report, as game handlers do.
struct Meddler : Component {
  int entries = 0;
  bool rayHit = false;
  void onTriggerEnter(Collider& other) override {
    ++entries;
    Engine& e = engine();
    // Take this trigger out, add a solid wall, and ray-cast through both at once.
    object().get<Collider>()->setEnabled(false);
    // Placed at x = 10, well clear of the zone and the balls, so that a hit by the ray can only
    // come from this new wall, in the same call that made it.
    box(e, "NewWall", {10, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    rayHit = e.use<PhysicsWorld>().rayCast({10, 5, 0}, {0, -1, 0}, 10, hit);
    e.destroy(other.object());
  }
};

// Both balls reach the zone in the same step. The first report switches the trigger off and
// destroys A, so B's report is dropped. B still existing at the end confirms that the handler did
// not run for it.
TEST_F(PhysicsTrigger, HandlersMayChangeTheWorld) {
  Object& z = box(engine, "Zone", {}, {4, 4, 4}, "ck", true);
  auto& m = z.add<Meddler>();
  mover("A", {-3, 0, 0}, {5, 0, 0});
  mover("B", {3, 0, 0}, {-5, 0, 0});
  run(engine, 1.0);
  EXPECT_EQ(m.entries, 1) << "the trigger left the world in its first report";
  EXPECT_TRUE(m.rayHit);
  EXPECT_EQ(engine.find("A"), nullptr);
  EXPECT_NE(engine.find("B"), nullptr);
}

}  // namespace
}  // namespace physics_test
