/*
 * Feeds the physics world things that could break it: values that are not finite, shapes scaled to
 * nothing, objects removed in the middle of contact reports, scene changes, large piles and
 * changes of step length. The usual pattern is to do the damage, run some frames, then check that
 * the error was logged the right number of times and that the rest of the world still moves and
 * answers rays. The last test drives a truck twice in separate engines and compares the poses bit
 * for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace physics_test {

using engine::LogCapture;

namespace {

// The engine is declared before world because world is taken from it during construction.
class PhysicsRobustness : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.use<PhysicsWorld>();

  /// Distance of the first hit of a ray straight down from (x, 20, z), or -1.
  float down(float x = 0, float z = 0) {
    RaycastHit hit;
    // A hit distance cannot be negative, so -1 is free to mean a miss and tests compare with it
    // exactly.
    return world.rayCast({x, 20, z}, {0, -1, 0}, 100, hit) ? hit.distance : -1.0f;
  }
  // One NaN or infinity in any part makes the whole sum non-finite, and opposite infinities add up
  // to NaN, so one check per sum covers all its parts.
  bool finitePose(const Object& o) {
    const Vec3 p = o.transform().position();
    const Quat q = o.transform().rotation();
    return std::isfinite(p.x + p.y + p.z) && std::isfinite(q.x + q.y + q.z + q.w);
  }
};

// Non-finite values -----------------------------------------------------------------------

TEST_F(PhysicsRobustness, BodyMovedToNaNByCodeIsRefusedAndTheWorldGoesOn) {
  testing_support::expectErrorLine("Bad (engine::RigidBody): refused a pose that is not a number");
  road(engine, {0, 0, 0}, {20, 1, 20});
  Object& bad = ball(engine, "Bad", {0, 3, 0});
  Object& good = ball(engine, "Good", {3, 3, 0});
  run(engine, 0.2, 0.02);
  LogCapture log;
  // From here the body has to go on from its last good pose. It was still falling, so ending at
  // 0.5 shows that it was neither frozen nor thrown out of the simulation. The count of 1 over a
  // whole second shows that the bad pose is not reported again on each step.
  bad.transform().setPosition({NAN, 1, 0});
  run(engine, 1.0, 0.02);
  EXPECT_EQ(log.count("Bad (engine::RigidBody): refused a pose that is not a number"), 1u);
  EXPECT_TRUE(finitePose(bad)) << "the body stays where it was";
  EXPECT_TRUE(finitePose(good));
  EXPECT_NEAR(good.transform().position().y, 0.5f, 0.05f)
      << "and the rest of the world still works";
  EXPECT_NEAR(bad.transform().position().y, 0.5f, 0.05f);
}

// The 2 unit box has its top at 1, so the ray from 20 measures 19. That must hold while the
// transform says infinity, and become 18 once the wall is moved up by one.
TEST_F(PhysicsRobustness, StaticColliderMovedToNaNByCodeStaysWhereItWas) {
  testing_support::expectErrorLine(
      "Wall (engine::BoxCollider): refused a pose that is not a number");
  Object& o = box(engine, "Wall", {}, {2, 2, 2});
  EXPECT_NEAR(down(), 19, 1e-3f);
  LogCapture log;
  o.transform().setPosition({0, INFINITY, 0});
  run(engine, 0.1, 0.02);
  EXPECT_EQ(log.count("Wall (engine::BoxCollider): refused a pose that is not a number"), 1u);
  EXPECT_NEAR(down(), 19, 1e-3f);
  o.transform().setPosition({0, 1, 0});
  engine.frame(0.02);
  EXPECT_NEAR(down(), 18, 1e-3f) << "a finite pose is taken again";
}

// Here the bad values come in through setters instead of the transform. The two errors, one each,
// are all that may be logged over the frames that follow.
TEST_F(PhysicsRobustness, NaNRotationAndCentreAreRefused) {
  testing_support::expectErrorLine(
      "Ball (engine::RigidBody): refused a rotation that is not a number");
  testing_support::expectErrorLine(
      "Wall (engine::BoxCollider): refused a centre that is not a number");
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  Object& wall = box(engine, "Wall", {5, 0, 0}, {2, 2, 2});
  LogCapture log;
  rb.setRotation({NAN, 0, 0, 1});
  wall.get<BoxCollider>()->setCenter({0, NAN, 0});
  run(engine, 0.1, 0.02);
  EXPECT_EQ(log.errors(), 2u);
  EXPECT_TRUE(finitePose(o));
  EXPECT_NEAR(down(5), 19, 1e-3f) << "the wall keeps its centre";
}

TEST_F(PhysicsRobustness, RunawayBodyIsStoppedBeforeItPoisonsTheWorld) {
  testing_support::expectErrorLine("Rocket (engine::RigidBody): its motion stopped being a number");
  Object& o = ball(engine, "Rocket", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  Object& other = ball(engine, "Other", {0, 10, 5});
  LogCapture log;
  // Each push is a finite number and so is accepted on its own. Two of them already add up to
  // 6e38, past the largest float of about 3.4e38, so the fault appears inside the body and has to
  // be caught there.
  for (int i = 0; i < 4; ++i)
    rb.addForce({3e38f, 0, 0}, ForceMode::VelocityChange);  // overflows to inf
  run(engine, 0.1, 0.02);
  EXPECT_EQ(log.count("Rocket (engine::RigidBody): its motion stopped being a number"), 1u);
  EXPECT_TRUE(finitePose(o));
  EXPECT_TRUE(std::isfinite(rb.velocity().x));
  // The other ball is far enough away never to be touched, so a bad pose here would mean that the
  // damage spread through the world itself.
  EXPECT_TRUE(finitePose(other));
  RaycastHit hit;
  EXPECT_TRUE(world.rayCast({0, 20, 5}, {0, -1, 0}, 100, hit)) << "ray casts still work";
}

// Zero-size shapes -----------------------------------------------------------------------

TEST_F(PhysicsRobustness, ColliderScaledToZeroAndBackReturns) {
  testing_support::expectErrorLine(
      "Pickup (engine::BoxCollider): box size must be above 0 on every axis");
  Object& o = box(engine, "Pickup", {}, {2, 2, 2});
  EXPECT_NEAR(down(), 19, 1e-3f);
  LogCapture log;
  o.transform().setLocalScale({0, 0, 0});
  engine.frame(0.02);
  // A box without size cannot be hit, so the ray finds nothing while the scale is 0. The object
  // itself stays, and giving it its scale back is enough to bring the collider back.
  EXPECT_EQ(down(), -1.0f);
  engine.frame(0.02);
  EXPECT_EQ(log.errors(), 1u) << "once, not every step";
  o.transform().setLocalScale({1, 1, 1});
  engine.frame(0.02);
  EXPECT_NEAR(down(), 19, 1e-3f);
}

// The same recovery for a collider that belongs to a body on its parent, with only one axis
// flattened. The child sits at the root's height of 10 with its top at 11, which gives the 9.
// Gravity is off so that this stays true over the frames.
TEST_F(PhysicsRobustness, BodyChildScaledToZeroAndBackReturns) {
  testing_support::expectErrorLine(
      "Crate/Side (engine::BoxCollider): box size must be above 0 on every axis");
  Object& root = engine.createObject("Crate");
  root.transform().setPosition({0, 10, 0});
  root.add<RigidBody>().setUseGravity(false);
  Object& child = box(engine, "Side", {}, {2, 2, 2});
  child.setParent(&root, false);
  engine.frame(0.02);
  EXPECT_NEAR(down(), 9, 1e-3f);
  LogCapture log;
  child.transform().setLocalScale({1, 0, 1});
  engine.frame(0.02);
  EXPECT_EQ(down(), -1.0f);
  child.transform().setLocalScale({1, 1, 1});
  engine.frame(0.02);
  EXPECT_NEAR(down(), 9, 1e-3f);
  EXPECT_EQ(log.errors(), 1u);
}

// Changes from inside reports ------------------------------------------------------------

/// Deactivates or destroys things when a report comes in.
struct Wrecker : Component {
  enum class Act { DeactivateOther, DestroyOther, DeactivateSelf, DisableBodyOfOther, LoadScene };
  Act act = Act::DeactivateOther;
  // Points at a counter in the test, so the count can still be read after the scene with this
  // component is gone. It must be set before the first report, as handle uses it without a check.
  int* reports = nullptr;
  void handle(Object& other) {
    ++*reports;
    // The report names the object of the collider, here a part of a truck, while the body and the
    // whole truck hang on the topmost parent. The climb finds that one, so an action takes out the
    // sibling part too.
    Object* top = &other;
    while (top->parent()) top = top->parent();
    Object& root = *top;
    switch (act) {
      case Act::DeactivateOther: root.setActive(false); break;
      case Act::DestroyOther: engine().destroy(root); break;
      case Act::DeactivateSelf: object().setActive(false); break;
      case Act::DisableBodyOfOther:
        // The topmost object need not have a body, so its absence is accepted and the report is
        // merely counted.
        if (RigidBody* b = root.get<RigidBody>()) b->setEnabled(false);
        break;
      case Act::LoadScene: engine().loadScene(7); break;
    }
  }
  void onTriggerEnter(Collider& other) override { handle(other.object()); }
  void onCollisionEnter(const Collision& c) override { handle(c.object()); }
};

struct WreckCase {
  const char* name;
  Wrecker::Act act;
  bool trigger;
  int reports;  // to the zone: 4 colliders enter it in one step, 2 of each truck
};

class PhysicsRobustnessWreck : public PhysicsRobustness,
                               public ::testing::WithParamInterface<WreckCase> {};

// Switching the truck or its body off drops the report of its second part, so two trucks give 2.
// Switching the zone off leaves 1. Destroying the truck or loading a scene still gives all 4, so
// the remaining reports of that step arrive before those two take effect.
TEST_P(PhysicsRobustnessWreck, HandlersMayTakeThingsOutOfTheWorld) {
  const WreckCase c = GetParam();
  engine.registerScene(7, [](Engine& e) { box(e, "NewGround", {}, {10, 1, 10}); });
  // With c.trigger false the same zone is solid, and the reports arrive as collisions instead of
  // trigger entries.
  Object& zone = box(engine, "Zone", {0, 0, 0}, {4, 4, 4}, "Waterfail", c.trigger);
  int reports = 0;
  auto& wrecker = zone.add<Wrecker>();
  wrecker.act = c.act;
  wrecker.reports = &reports;
  // Two trucks of two boxes each, reaching the zone in the same step, so later reports
  // of that step meet what earlier handlers took out.
  for (float side : {-1.0f, 1.0f}) {
    Object& root = engine.createObject(side < 0 ? "Left" : "Right");
    root.transform().setPosition({side * 4, 0, 0});
    auto& rb = root.add<RigidBody>();
    rb.setUseGravity(false);
    // Towards the centre from either side. The gap is 4 - 0.5 - 2 = 1.5 units, so at 5 units/s
    // contact comes after about 0.3 s, well within the 1.5 s run.
    rb.setVelocity({-side * 5, 0, 0});
    root.add<Recorder>();
    // At z = -1 and 1 both parts fit within the zone's width of 4, and they reach its face
    // together.
    for (float z : {-1.0f, 1.0f}) {
      Object& part = box(engine, "Part", {}, {1, 1, 1});
      part.setParent(&root, false);
      part.transform().setLocalPosition({0, 0, z});
      part.add<WheelCollider>();  // a wheel on a collider that leaves with it
    }
  }
  run(engine, 1.5, 0.02);
  EXPECT_EQ(reports, c.reports)
      << "reports of colliders taken out by an earlier handler are dropped";
  // The world carries on with what is left, and rays find only what is still there.
  RaycastHit hit;
  if (world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit)) {
    EXPECT_TRUE(hit.collider->running());
  }
}

// The last argument names the cases after their name field, so the names have to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsRobustnessWreck,
    ::testing::Values(WreckCase{"deactivate_other_trigger", Wrecker::Act::DeactivateOther, true, 2},
                      WreckCase{"destroy_other_trigger", Wrecker::Act::DestroyOther, true, 4},
                      WreckCase{"deactivate_self_trigger", Wrecker::Act::DeactivateSelf, true, 1},
                      WreckCase{"drop_body_trigger", Wrecker::Act::DisableBodyOfOther, true, 2},
                      WreckCase{"load_scene_trigger", Wrecker::Act::LoadScene, true, 4},
                      WreckCase{"deactivate_other_solid", Wrecker::Act::DeactivateOther, false, 2},
                      WreckCase{"destroy_other_solid", Wrecker::Act::DestroyOther, false, 4},
                      WreckCase{"deactivate_self_solid", Wrecker::Act::DeactivateSelf, false, 1},
                      WreckCase{"drop_body_solid", Wrecker::Act::DisableBodyOfOther, false, 2},
                      WreckCase{"load_scene_solid", Wrecker::Act::LoadScene, false, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsRobustness, SceneChangeWithTrucksAndTriggersLeavesAnEmptyWorld) {
  engine.registerScene(1, [](Engine& e) {
    road(e, {0, 0, 0}, {40, 1, 40});
    truck(e, {0, 0.3f, 0});
    box(e, "Zone", {0, 1, 0}, {4, 4, 4}, "ck", true).add<Recorder>();
  });
  engine.registerScene(2, [](Engine& e) { e.createObject("Empty"); });
  engine.loadScene(1);
  run(engine, 0.5, 0.02);
  engine.loadScene(2);
  run(engine, 0.1, 0.02);
  // Nothing may be left at the centre, where the road, the truck and the zone all were.
  EXPECT_EQ(down(), -1.0f);
  engine.loadScene(1);
  run(engine, 0.5, 0.02);
  // Measured at (10, 10), away from the truck and the zone, so the road itself is hit at y = 0.
  // Loading the first scene again shows that it can be built a second time.
  EXPECT_NEAR(down(10, 10), 20, 1e-3f);
}

TEST_F(PhysicsRobustness, ManyBodiesPileUpWithoutTrouble) {
  road(engine, {0, 0, 0}, {20, 1, 20});
  // Five balls to a layer and 80 layers, one unit apart. Ball 7, for example, starts at (0, 2, 0).
  // As the balls are one unit wide, many touch from the start.
  for (int i = 0; i < 400; ++i)
    ball(engine, "Ball",
         {static_cast<float>(i % 5) - 2, 1.0f + static_cast<float>(i / 5),
          static_cast<float>(i % 3) - 1});
  run(engine, 2.0, 0.02);
  for (Object* o : engine.findAllNamed("Ball")) ASSERT_TRUE(finitePose(*o));
}

// Step length ----------------------------------------------------------------------------

TEST_F(PhysicsRobustness, StepLengthChangeMidRunKeepsDragExact) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  rb.setDrag(2);
  rb.setVelocity({10, 0, 0});
  engine.frame(0.02);
  engine.clock().setFixedDeltaTime(0.005f);
  engine.frame(0.02);  // four steps of 0.005
  const float expected = 10.0f / (1 + 2 * 0.02f) * std::pow(1 + 2 * 0.005f, -4.0f);
  EXPECT_NEAR(rb.velocity().x, expected, 1e-4f);
  engine.clock().setFixedDeltaTime(0);
  // The ball still has speed, so an unchanged position can only mean that no step ran.
  const Vec3 held = o.transform().position();
  run(engine, 0.2, 0.02);
  EXPECT_EQ(o.transform().position(), held) << "no steps at a step length of 0";
}

// Determinism ----------------------------------------------------------------------------

struct Sample {
  // Samples are compared as raw bytes, so a member that leaves padding in this struct would let
  // meaningless bytes decide the result.
  Vec3 position;
  Quat rotation;
};

// Builds everything from nothing, so two calls share no engine. The frame lengths differ on
// purpose, which varies how frames and physics steps line up. The input covers forward, reverse
// and a right turn, and depends on the frame number alone.
std::vector<Sample> driveOnce() {
  Engine e;
  road(e, {0, 0, 0}, {200, 1, 200});
  box(e, "Zone", {0, 1, 15}, {4, 4, 4}, "ck", true);
  Truck t = truck(e, {0, 0.3f, 0});
  std::vector<Sample> out;
  const double frames[] = {1.0 / 60, 1.0 / 30, 0.021, 1.0 / 60};
  for (int i = 0; i < 300; ++i) {
    t.controller->setDriverInput({.throttle = i < 150 ? 1.0f : -1.0f,
                                  .steering = i > 60 && i < 200 ? 0.6f : 0.0f,
                                  .brake = 0.0f});
    e.frame(frames[i % 4]);
    out.push_back({t.root->transform().position(), t.root->transform().rotation()});
  }
  return out;
}

// The distance check guards against an empty success, since two trucks that never moved would
// match as well.
TEST(PhysicsDeterminism, SameDriveInFreshEnginesGivesTheSamePosesBitForBit) {
  const std::vector<Sample> a = driveOnce();
  const std::vector<Sample> b = driveOnce();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_GT(distance(a.front().position, a.back().position), 5.0f) << "the truck really drove";
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(Sample)), 0) << "frame " << i;
  }
}

}  // namespace
}  // namespace physics_test
