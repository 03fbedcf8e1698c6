/*
 * Drives single rigid bodies through a real engine and compares their motion with values worked
 * out by hand. A test builds a small scene with the helpers ball, box and road, sets a body up,
 * then advances time with engine.frame for single frames or run for longer stretches. Results are
 * read back from the transform, from the body, or by a ray cast into the world. Frames of 0.02
 * make one physics step each here, and the step counts in the expected values rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace physics_test {

using engine::LogCapture;

namespace {

// Each test gets a fresh engine, so bodies cannot leak from one test into the next. The engine
// member has to stay above world, because members are initialised in declaration order and world
// is bound by calling into the engine.
class PhysicsRigidBody : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.use<PhysicsWorld>();
};

// The steps sum to 1 + … + 50 = 1275, so the ball ends near 100 - 5.003 = 94.997. The smooth
// formula g × t² / 2 would give 95.095, which the 0.01 tolerance rejects, so this test pins the
// integration order as well as gravity.
TEST_F(PhysicsRigidBody, FallsUnderGravityAndWritesItsTransform) {
  Object& o = ball(engine, "Ball", {0, 100, 0});
  run(engine, 1.0, 0.02);  // 50 steps of 0.02
  const float y = o.transform().position().y;
  // Semi-implicit Euler over 50 steps: 100 - g × Δt² × (1 + … + 50).
  EXPECT_NEAR(y, 100.0f - 9.81f * 0.0004f * 1275.0f, 0.01f);
  EXPECT_NEAR(o.get<RigidBody>()->velocity().y, -9.81f, 0.01f);
}

// Asking the same engine twice must give the same world, or the fixture's reference would look at
// a different simulation from the one the bodies live in. A second engine must not share it.
TEST_F(PhysicsRigidBody, WorldIsOneServicePerEngine) {
  EXPECT_EQ(&engine.use<PhysicsWorld>(), &world);
  Engine other;
  EXPECT_NE(&other.use<PhysicsWorld>(), &world);
  EXPECT_EQ(engine.service<PhysicsWorld>(), &world);
}

struct DragCase {
  float drag;
  float minSpeed, maxSpeed;  // after one second at 50 steps per second, from 10 units/s
};

class PhysicsRigidBodyDrag : public PhysicsRigidBody,
                             public ::testing::WithParamInterface<DragCase> {};

// One step divides the speed by 1 + drag × step. With drag 15 that is 10 / 1.3 = 7.692 after the
// first step, and with drag 1 it is 10 / 1.02^50 = 3.715 after fifty. Gravity is off so that the x
// speed is the whole motion.
TEST_P(PhysicsRigidBodyDrag, ScalesVelocityEveryStep) {
  const DragCase c = GetParam();
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  rb.setDrag(c.drag);
  rb.setVelocity({10, 0, 0});
  engine.frame(0.02);
  EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + c.drag * 0.02f), 1e-3f) << "one step";
  // These 49 steps and the single one above make the 50 that the exponent below counts.
  run(engine, 0.98, 0.02);
  const float expected = 10.0f * std::pow(1.0f + c.drag * 0.02f, -50.0f);
  EXPECT_NEAR(rb.velocity().x, expected, 1e-3f * 10.0f);
  EXPECT_GE(rb.velocity().x, c.minSpeed);
  EXPECT_LE(rb.velocity().x, c.maxSpeed);
}

// The speed ranges are a second check beside the formula: they state the feel wanted from a drag
// value, so they would still catch a change made to both the formula and the body.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsRigidBodyDrag,
                         ::testing::Values(DragCase{15.0f, 0.0f, 0.001f},  // held almost still
                                           DragCase{0.01f, 9.89f, 9.91f},  // rolls on
                                           DragCase{0.0f, 10.0f, 10.0f},
                                           DragCase{1.0f, 3.6f, 3.8f}));

TEST_F(PhysicsRigidBody, AngularDragSlowsSpin) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(15);
  rb.setAngularVelocity({0, 5, 0});
  run(engine, 1.0, 0.02);
  EXPECT_LT(std::fabs(rb.angularVelocity().y), 0.001f);
}

// Forces are added again before each of the 30 steps, so a body that merely stored them up would
// show it. The comparisons are exact because nothing at all may move, not even by rounding.
TEST_F(PhysicsRigidBody, KinematicBodyIgnoresForcesGravityAndVelocity) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setKinematic(true);
  for (int i = 0; i < 30; ++i) {
    rb.addForce({1000, 0, 0});
    rb.addTorque({0, 1000, 0});
    rb.addForce({0, 50, 0}, ForceMode::Impulse);
    engine.frame(0.02);
  }
  EXPECT_EQ(o.transform().position(), (Vec3{0, 10, 0}));
  EXPECT_EQ(rb.velocity(), Vec3{});
  EXPECT_EQ(rb.angularVelocity(), Vec3{});
}

// The pusher's front face starts at x = -2.5 and the crate's near face at -0.5. The 2 unit gap
// takes 50 frames of 0.04 to close, which leaves the other 50 to push the crate about 2 units. The
// check asks for more than 1.
TEST_F(PhysicsRigidBody, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
  road(engine, {0, 0, 0}, {40, 1, 40});
  Object& pusher = box(engine, "Pusher", {-3, 0.5f, 0}, {1, 1, 4});
  auto& rb = pusher.add<RigidBody>();
  rb.setKinematic(true);
  Object& crate = box(engine, "Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate.add<RigidBody>().setMass(5);
  // Lets the crate settle on the road first, so that crateStart does not include movement from
  // landing.
  run(engine, 0.2, 0.02);
  const float crateStart = crate.transform().position().x;
  for (int i = 0; i < 100; ++i) {  // 2 units/s for 2 s
    pusher.transform().translate({0.04f, 0, 0}, Space::World);
    engine.frame(0.02);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f)
      << "kinematic pose comes from the object";
  // No velocity was ever set on this body: 0.04 units in a step of 0.02 s comes out as 2 units/s.
  EXPECT_NEAR(rb.velocity().x, 2.0f, 0.01f) << "its velocity is how code moved it";
  EXPECT_GT(crate.transform().position().x, crateStart + 1.0f) << "the crate was pushed";
}

// While kinematic the height stays exactly 10. Half a second of falling is then 25 steps, 9.81 ×
// 0.0004 × 325 = 1.28 units, so the ball ends near 8.72. Any speed gathered while kinematic would
// not show here, only that the fall starts.
TEST_F(PhysicsRigidBody, LeavingKinematicStartsSimulation) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setKinematic(true);
  run(engine, 0.5, 0.02);
  EXPECT_EQ(o.transform().position().y, 10.0f);
  rb.setKinematic(false);
  run(engine, 0.5, 0.02);
  EXPECT_LT(o.transform().position().y, 9.0f);
}

// Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
// scaled by the step, the other two are not. In the order of the table the speeds are 0.1, 0.2, 5
// and 10.
TEST_F(PhysicsRigidBody, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step of 0.02 with (10, 0, 0) on a 2 kg body
  };
  for (const Case c :
       {Case{ForceMode::Force, 10.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
        Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
    Object& o = ball(engine, "Ball", {0, 10, 0}, 0.5f, 2.0f);
    auto& rb = *o.get<RigidBody>();
    rb.setUseGravity(false);
    rb.addForce({10, 0, 0}, c.mode);
    engine.frame(0.02);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    engine.destroy(o);
    // A frame of zero length lets the engine deal with the destroyed ball without simulating any
    // time, before the next case puts a new ball at the same spot.
    engine.frame(0.0);
  }
}

TEST_F(PhysicsRigidBody, TorqueAndOffCentreForceTurnTheBody) {
  Object& a = ball(engine, "A", {0, 10, 0});
  a.get<RigidBody>()->setUseGravity(false);
  a.get<RigidBody>()->addTorque({0, 1, 0}, ForceMode::VelocityChange);
  Object& b = ball(engine, "B", {5, 10, 0});
  auto& rb = *b.get<RigidBody>();
  rb.setUseGravity(false);
  // The point lies one unit along x from the centre and the push goes along z, so the turn is
  // about the y axis. The body must gain both kinds of motion from the one call.
  rb.addForceAtPosition({0, 0, 1}, {6, 10, 0}, ForceMode::Impulse);
  engine.frame(0.02);
  EXPECT_NEAR(a.get<RigidBody>()->angularVelocity().y, 1.0f, 1e-3f);
  EXPECT_GT(rb.velocity().z, 0.9f);
  EXPECT_NE(rb.angularVelocity().y, 0.0f) << "a push off the centre also turns";
}

TEST_F(PhysicsRigidBody, RotationAndPositionReadWrite) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  const Quat q = Quat::euler(0, 90, 0);
  rb.setRotation(q);
  rb.setPosition({3, 4, 5});
  // Read before any frame has run: a rotation set on the body shows at once in both the body and
  // the transform. The checks after the frame make sure the step does not put the old pose back.
  EXPECT_LT(angleBetween(rb.rotation(), q), 0.1f);
  EXPECT_LT(angleBetween(o.transform().rotation(), q), 0.1f);
  engine.frame(0.02);
  EXPECT_LT(distance(o.transform().position(), {3, 4, 5}), 1e-4f);
  EXPECT_LT(angleBetween(o.transform().rotation(), q), 0.1f);
}

TEST_F(PhysicsRigidBody, MovingTheTransformTeleportsAndKeepsVelocity) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  auto& rb = *o.get<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity({1, 0, 0});
  engine.frame(0.02);
  o.transform().setPosition({50, 10, 0});
  engine.frame(0.02);
  // One step at 1 unit/s from the new place gives 50 + 0.02. If the jump counted as motion, the
  // speed would be thousands of units per second instead of 1.
  EXPECT_NEAR(o.transform().position().x, 50.02f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

// Bodies that have gone some time without code touching them, then moved by code through
// the transform, by their own object or by a parent.
TEST_F(PhysicsRigidBody, BodiesLeftAloneForLongStillTakeAMoveByCode) {
  Object& holder = engine.createObject("Holder");
  Object& lift = ball(engine, "Lift", {0, 5, 0});
  lift.setParent(&holder);
  auto& liftBody = *lift.get<RigidBody>();
  liftBody.setKinematic(true);
  Object& drifter = ball(engine, "Drifter", {20, 5, 0});
  auto& drifterBody = *drifter.get<RigidBody>();
  drifterBody.setUseGravity(false);
  // A whole second in which nothing touches either body. Both are then moved at the same time, one
  // through its parent and one directly.
  run(engine, 1.0);
  ASSERT_NEAR(drifter.transform().position().x, 20, 1e-4f);

  holder.transform().setPosition({0, 0, 30});  // carries the kinematic lift
  drifter.transform().setPosition({-20, 5, 0});
  engine.frame(0.02);
  RaycastHit hit;
  ASSERT_TRUE(world.rayCast({0, 20, 30}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(&hit.collider->object(), &lift);
  // The lift keeps its height of 5, so its top is at 5.5 and the ray from 20 travels 14.5. The
  // next check makes sure that no copy of it stayed behind at z = 0.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(drifter.transform().position().x, -20, 1e-4f);
  ASSERT_TRUE(world.rayCast({-20, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(&hit.collider->object(), &drifter);
}

// Each refused call must log one error and leave the old value in place. Infinity is turned away
// with the same message as NaN.
TEST_F(PhysicsRigidBody, BadValuesAreRefusedWithAnError) {
  testing_support::expectErrorLine("Ball (engine::RigidBody): mass must be above 0, got 0.000000");
  testing_support::expectErrorLine("Ball (engine::RigidBody): mass must be above 0, got -1.000000");
  testing_support::expectErrorLine(
      "Ball (engine::RigidBody): drag must be 0 or more, got -2.000000");
  testing_support::expectErrorLine(
      "Ball (engine::RigidBody): refused a velocity that is not a number");
  testing_support::expectErrorLine(
      "Ball (engine::RigidBody): refused a force that is not a number");
  Object& o = ball(engine, "Ball", {0, 10, 0}, 0.5f, 3.0f);
  auto& rb = *o.get<RigidBody>();
  // Created before the bad calls, so that its count of 5 covers exactly one error for each.
  LogCapture log;
  rb.setMass(0);
  rb.setMass(-1);
  rb.setDrag(-2);
  rb.setVelocity({NAN, 0, 0});
  rb.addForce({0, INFINITY, 0});
  EXPECT_EQ(log.errors(), 5u);
  EXPECT_TRUE(log.contains("Ball (engine::RigidBody): mass must be above 0"));
  EXPECT_EQ(rb.mass(), 3.0f);
  EXPECT_EQ(rb.drag(), 0.0f);
  engine.frame(0.02);
  EXPECT_TRUE(std::isfinite(o.transform().position().y));
}

TEST_F(PhysicsRigidBody, InactiveOrDestroyedBodiesLeaveTheWorld) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  RaycastHit hit;
  EXPECT_TRUE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  o.setActive(false);
  run(engine, 0.5, 0.02);
  EXPECT_EQ(o.transform().position().y, 10.0f) << "an inactive body stands still";
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  o.setActive(true);
  // Switching the object back on takes effect for rays without a frame in between, while the
  // destroy below is given one frame first.
  EXPECT_TRUE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  engine.destroy(o);
  engine.frame(0.02);
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
}

TEST_F(PhysicsRigidBody, DestroyingOnlyTheBodyLeavesItsCollidersStatic) {
  Object& o = ball(engine, "Ball", {0, 10, 0});
  engine.frame(0.02);
  engine.destroy(*o.get<RigidBody>());
  engine.frame(0.02);
  // The height is taken after the frame in which the body goes, since gravity may already have
  // moved the ball a little before that. From here on it must not change at all.
  const float y = o.transform().position().y;
  run(engine, 0.5, 0.02);
  EXPECT_EQ(o.transform().position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(world.rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.rigidBody, nullptr);
  EXPECT_EQ(&hit.collider->object(), &o);
}

// The body sits on the root and the collider on a child 2 units to the side. After a second at 1
// unit/s the box is centred at (2, 10, 1) with its top at 10.5, hence a ray of 9.5 from y = 20.
// The hit names the child's collider but the root's body.
TEST_F(PhysicsRigidBody, ChildCollidersMoveWithTheBody) {
  Object& root = engine.createObject("Root");
  root.transform().setPosition({0, 10, 0});
  auto& rb = root.add<RigidBody>();
  Object& child = box(engine, "Child", {}, {1, 1, 1});
  child.setParent(&root, false);
  child.transform().setLocalPosition({2, 0, 0});
  rb.setUseGravity(false);
  rb.setVelocity({0, 0, 1});
  run(engine, 1.0, 0.02);
  RaycastHit hit;
  ASSERT_TRUE(world.rayCast({2, 20, 1}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(&hit.collider->object(), &child);
  EXPECT_EQ(hit.rigidBody, &rb);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_EQ(child.get<Collider>()->attachedRigidBody(), &rb);
}

// The road's top is at y = 0 and the ball's radius is 0.5, so its centre comes to rest at 0.5.
TEST_F(PhysicsRigidBody, BodyRestsOnTheGround) {
  road(engine, {0, 0, 0}, {20, 1, 20});
  Object& o = ball(engine, "Ball", {0, 3, 0});
  run(engine, 3.0);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
