/*
 * Builds colliders of each shape in a real physics world and finds out where they are by casting
 * rays at them, mostly straight down from y = 20, so that a measured distance gives the height of
 * the surface hit. The tables hold shapes with their expected distances and ways of moving a
 * static collider after a long rest. Changes to a transform are followed by a frame before the
 * next ray, while changes to a collider's size or to whether it is active show at once. The last
 * tests cover services, growing triggers and stacked layers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/support/error_lines.h"

namespace physics_test {

using engine::CapsuleAxis;
using engine::CapsuleCollider;
using engine::HeightFieldCollider;
using engine::HeightGrid;
using engine::LogCapture;
using engine::MeshCollider;
using engine::TriangleMesh;

namespace {

class PhysicsCollider : public ::testing::Test {
 protected:
  Engine engine;
  // Bound to the engine above, so it has to be declared after it: members are initialised in the
  // order they are declared. Each test has an engine of its own, and nothing carries over between
  // tests.
  PhysicsWorld& world = engine.use<PhysicsWorld>();

  /// Distance of the first hit of a ray straight down from (x, 20, z), or -1.
  float down(float x = 0, float z = 0, RayQuery q = {}) {
    // A real hit is never at a negative distance, so -1 cannot be mistaken for one. A surface at y
    // = 1 gives 19.
    RaycastHit hit;
    return world.rayCast({x, 20, z}, {0, -1, 0}, 100, hit, q) ? hit.distance : -1.0f;
  }
};

// A flat square at height y, reaching `size` to each side of the origin, so 2 * size wide. Its two
// triangles share the diagonal from corner 0 to corner 2, and both are wound so that their cross
// product points down. The shape table still expects a normal facing up, towards the ray.
TriangleMesh quad(float size, float y) {
  TriangleMesh m;
  m.vertices = {{-size, y, -size}, {size, y, -size}, {size, y, size}, {-size, y, size}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

struct ShapeCase {
  const char* name;
  // Receives an object without a collider, and sets its transform as well where the case needs it.
  std::function<void(Object&)> build;
  float x, z;               // where the ray comes down
  float distance;           // expected from y = 20, or -1 for a miss
  float tolerance = 2e-3f;  // Bullet rounds convex edges by their margin (up to 0.04)
};

class PhysicsColliderShapes : public PhysicsCollider,
                              public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsColliderShapes, RayCastDistance) {
  const ShapeCase& c = GetParam();
  Object& o = engine.createObject(c.name);
  o.setTag("Ground");
  c.build(o);
  RaycastHit hit;
  const bool got = world.rayCast({c.x, 20, c.z}, {0, -1, 0}, 100, hit);
  // After a miss there is no hit to look at, so the remaining checks are left out.
  if (c.distance < 0) {
    EXPECT_FALSE(got);
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
  EXPECT_NEAR(hit.point.y, 20.0f - c.distance, c.tolerance);
  EXPECT_EQ(hit.collider->object().tag(), "Ground");
  // The object has a collider but no rigid body, so the hit names no body.
  EXPECT_EQ(hit.rigidBody, nullptr);
  // The limit leaves room for slopes. The turned box's faces have a normal of about 0.71 in y, and
  // a height field triangle falling by 4 over 2 in both x and z has 1/3.
  EXPECT_GT(hit.normal.y, 0.3f) << "facing the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsColliderShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [](Object& o) {
                    // Centred on the origin, a box 2 high has its top at y = 1: 20 - 1 = 19.
                    o.add<BoxCollider>().setSize({2, 2, 2});
                  },
                  0, 0, 19},
        ShapeCase{"box edge",
                  [](Object& o) {
                    // The ray comes down 0.01 inside the face at x = 1, where the rounded edge may
                    // lower the surface, hence the wider tolerance.
                    o.add<BoxCollider>().setSize({2, 2, 2});
                  },
                  0.99f, 0, 19, 0.02f},
        ShapeCase{"beside box",
                  [](Object& o) {
                    // Only 0.01 outside the same face, and already a miss: the margin must not
                    // make the box wider.
                    o.add<BoxCollider>().setSize({2, 2, 2});
                  },
                  1.01f, 0, -1},
        ShapeCase{"scaled box",
                  [](Object& o) {
                    // The scale multiplies the size: 2 * 3 = 6 high, top at 3, distance 17.
                    o.transform().setLocalScale({1, 3, 1});
                    o.add<BoxCollider>().setSize({2, 2, 2});
                  },
                  0, 0, 17},
        ShapeCase{"box with centre",
                  [](Object& o) {
                    auto& b = o.add<BoxCollider>();
                    b.setSize({2, 2, 2});
                    // The centre is an offset from the object, which stays at the origin: the top
                    // is at 5 + 1 = 6, distance 14.
                    b.setCenter({0, 5, 0});
                  },
                  0, 0, 14},
        ShapeCase{"turned box",
                  [](Object& o) {
                    // Turned by 45° the box stands on an edge, and its upper edge is half a
                    // diagonal, 1.41421, above the centre.
                    o.transform().setRotation(Quat::euler(0, 0, 45));
                    o.add<BoxCollider>().setSize({2, 2, 2});
                  },
                  0, 0, 20 - 1.41421f, 0.02f},
        ShapeCase{"sphere", [](Object& o) { o.add<SphereCollider>().setRadius(3); }, 0, 0, 17},
        ShapeCase{"capsule",
                  [](Object& o) {
                    auto& c = o.add<CapsuleCollider>();
                    c.setRadius(0.5f);
                    // The height includes the round ends: the top is at 4 / 2 = 2, not 2.5, so the
                    // distance is 18.
                    c.setHeight(4);
                  },
                  0, 0, 18},
        ShapeCase{"lying capsule",
                  [](Object& o) {
                    auto& c = o.add<CapsuleCollider>();
                    c.setRadius(0.5f);
                    c.setHeight(4);
                    // Lying along x, the straight part reaches 2 - 0.5 = 1.5 to each side. At 1.4
                    // the ray still meets the full radius: 20 - 0.5 = 19.5.
                    c.setAxis(CapsuleAxis::X);
                  },
                  1.4f, 0, 19.5f},
        ShapeCase{"mesh", [](Object& o) { o.add<MeshCollider>().setMesh(quad(5, 2)); }, 1, 1, 18},
        ShapeCase{"height field",
                  [](Object& o) {
                    // The grid starts at the object's position and spreads towards +x and +z.
                    // Three points 2 apart span 4, so starting at -2 puts the middle point, the
                    // peak, under the ray at (0, 0).
                    o.transform().setPosition({-2, 0, -2});
                    HeightGrid g;
                    g.columns = 3;
                    g.rows = 3;
                    g.spacingX = g.spacingZ = 2;
                    g.heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};  // a peak of 4 in the middle
                    o.add<HeightFieldCollider>().setGrid(g);
                  },
                  0, 0, 16}));

TEST_F(PhysicsCollider, InvalidShapesStayOutWithAnError) {
  testing_support::expectErrorLine(
      "Flat (engine::BoxCollider): box size must be above 0 on every axis");
  testing_support::expectErrorLine(
      "NoRadius (engine::SphereCollider): sphere radius must be above 0");
  testing_support::expectErrorLine("Broken (engine::MeshCollider): mesh index 2 is out of range");
  testing_support::expectErrorLine(
      "Terrain (engine::HeightFieldCollider): height field needs at least 2 x 2 points, one height "
      "each, and spacings above 0");
  LogCapture log;
  // Zero on one axis is enough to refuse the box.
  box(engine, "Flat", {0, 0, 0}, {1, 0, 1});
  engine.createObject("NoRadius").add<SphereCollider>().setRadius(-1);
  TriangleMesh broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Two vertices allow the indices 0 and 1 only.
  broken.indices = {0, 1, 2};
  engine.createObject("Broken").add<MeshCollider>().setMesh(broken);
  HeightGrid g;
  g.columns = 2;
  g.rows = 2;
  // Three heights where 2 x 2 points need four.
  g.heights = {0, 0, 0};
  engine.createObject("Terrain").add<HeightFieldCollider>().setGrid(g);
  EXPECT_EQ(down(), -1.0f);
  EXPECT_TRUE(log.contains("Flat (engine::BoxCollider): box size must be above 0"));
  EXPECT_TRUE(log.contains("NoRadius (engine::SphereCollider): sphere radius must be above 0"));
  EXPECT_TRUE(log.contains("Broken (engine::MeshCollider): mesh index 2 is out of range"));
  EXPECT_TRUE(log.contains("Terrain (engine::HeightFieldCollider): height field needs"));
  // One error for each of the four shapes, all logged before any frame has run.
  EXPECT_EQ(log.errors(), 4u);
  engine.frame(0.02);
  EXPECT_EQ(log.errors(), 4u) << "a bad shape is reported once, not every step";
}

TEST_F(PhysicsCollider, FixedShapeComesIn) {
  testing_support::expectErrorLine(
      "Box (engine::BoxCollider): box size must be above 0 on every axis");
  Object& o = box(engine, "Box", {0, 0, 0}, {1, 0, 1});
  EXPECT_EQ(down(), -1.0f);
  // The refused collider stayed on its object, and a valid size brings it in at once, with no
  // frame in between. A height of 2 puts the top at y = 1.
  o.get<BoxCollider>()->setSize({1, 2, 1});
  EXPECT_NEAR(down(), 19, 1e-3f);
  EXPECT_TRUE(o.get<BoxCollider>()->inWorld());
}

TEST_F(PhysicsCollider, StaticColliderMovedByCodeIsHitAtItsNewPlace) {
  Object& parent = engine.createObject("Patch");
  Object& o = box(engine, "Road", {}, {2, 2, 2});
  // With false the road keeps its local position and takes on the parent's transform; without it,
  // it would keep its place in the world.
  o.setParent(&parent, false);
  EXPECT_NEAR(down(), 19, 1e-3f);
  parent.transform().setPosition({0, 0, 10});  // moving the parent moves the road
  // A static collider's new place is taken over during a frame, so the rays have to wait for one.
  engine.frame(0.02);
  EXPECT_EQ(down(), -1.0f);
  EXPECT_NEAR(down(0, 10), 19, 1e-3f);
}

// A static road that has stood still for many steps, then moved in one way or another:
// the next step finds it at its new place.
struct LaterMove {
  const char* name;
  // Gets the whole chain, site over patch over road, so that a case can move any link of it or
  // hang the road elsewhere.
  std::function<void(Engine&, Object& site, Object& patch, Object& road)> move;
  float x, z;         // where the road is now
  bool leftOldPlace;  // whether (0, 6), where it stood, is now empty
};

// GoogleTest calls this to show a parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const LaterMove& m, std::ostream* os) { *os << m.name; }

class PhysicsColliderLaterMoves : public PhysicsCollider,
                                  public ::testing::WithParamInterface<LaterMove> {};

TEST_P(PhysicsColliderLaterMoves, AStaticColliderAtRestForLongIsStillFollowed) {
  const LaterMove& m = GetParam();
  Object& site = engine.createObject("Site");
  Object& patch = engine.createObject("Patch", &site);
  Object& road = box(engine, "Road", {}, {2, 2, 2});
  road.setParent(&patch, false);
  // Set 6 away from the patch's origin, so that turning the patch moves the road as well.
  road.transform().setLocalPosition({0, 0, 6});
  // Sixty frames without any movement, so the road is truly at rest before it is moved.
  run(engine, 1.0);
  ASSERT_NEAR(down(0, 6), 19, 1e-3f);
  m.move(engine, site, patch, road);
  // A single frame has to be enough for the move to be noticed.
  engine.frame(0.02);
  EXPECT_NEAR(down(m.x, m.z), 19, 1e-3f);
  if (m.leftOldPlace) {
    EXPECT_EQ(down(0, 6), -1.0f);
  }
  run(engine, 0.5);  // and it stays there
  EXPECT_NEAR(down(m.x, m.z), 19, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PhysicsColliderLaterMoves,
    testing::Values(LaterMove{"ItsOwnObject",
                              [](Engine&, Object&, Object&, Object& road) {
                                road.transform().setLocalPosition({0, 0, -6});
                              },
                              0, -6, true},
                    LaterMove{"TheTopOfTheChain",
                              [](Engine&, Object& site, Object&, Object&) {
                                site.transform().setPosition({5, 0, 0});
                              },
                              5, 6, true},
                    LaterMove{
                        "TheParentTurned",
                        [](Engine&, Object&, Object& patch, Object&) {
                          patch.transform().setLocalEulerAngles({0, 90, 0});  // +z turns to +x
                        },
                        6, 0, true},
                    LaterMove{"UnderAnotherParentAsItWas",
                              [](Engine& e, Object&, Object&, Object& road) {
                                Object& yard = e.createObject("Yard");
                                yard.transform().setPosition({10, 0, 0});
                                // The local position (0, 0, 6) is kept, so under a parent at x =
                                // 10 the road now stands at (10, 6).
                                road.setParent(&yard, false);
                              },
                              10, 6, true},
                    LaterMove{"UnderAnotherParentInPlace",
                              [](Engine& e, Object&, Object&, Object& road) {
                                Object& yard = e.createObject("Yard");
                                yard.transform().setPosition({10, 0, 0});
                                // This form keeps the place in the world, so the road must still
                                // be found at (0, 6) although its parent and local position have
                                // changed.
                                road.setParent(&yard);
                              },
                              0, 6, false},
                    LaterMove{"WhileOutOfTheWorld",
                              [](Engine& e, Object&, Object&, Object& road) {
                                road.setActive(false);
                                // This frame passes with the road out of the world. It is moved
                                // while still out, so coming back in has to use its present
                                // position, not the one it left with.
                                e.frame(0.02);
                                road.transform().setLocalPosition({0, 0, -6});
                                road.setActive(true);
                              },
                              0, -6, true},
                    LaterMove{"MovedAwayAndBackAgain",
                              [](Engine& e, Object&, Object&, Object& road) {
                                road.transform().setLocalPosition({0, 0, -6});
                                // The frame in between makes the world take over the first move.
                                // The second then has to be seen as a change too, although it
                                // leads back to where the road rested for so long.
                                e.frame(0.02);
                                road.transform().setLocalPosition({0, 0, 6});
                              },
                              0, 6, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsCollider, ScaleChangeRebuildsTheShape) {
  Object& o = box(engine, "Pickup", {}, {2, 2, 2});
  EXPECT_NEAR(down(), 19, 1e-3f);
  // Twice the scale makes the box 4 high: its top rises from 1 to 2, and the distance falls from
  // 19 to 18.
  o.transform().setLocalScale({2, 2, 2});
  engine.frame(0.02);
  EXPECT_NEAR(down(), 18, 1e-3f);
}

TEST_F(PhysicsCollider, CollidersOfInactiveOrDestroyedObjectsLeaveTheWorld) {
  Object& o = box(engine, "Box", {}, {2, 2, 2});
  auto& c = *o.get<BoxCollider>();
  EXPECT_NEAR(down(), 19, 1e-3f);
  // Switching the object off takes effect at once; no frame is run before the ray. The same holds
  // below for switching it on and for the collider's own enabled flag.
  o.setActive(false);
  EXPECT_EQ(down(), -1.0f);
  EXPECT_FALSE(c.inWorld());
  o.setActive(true);
  EXPECT_NEAR(down(), 19, 1e-3f);
  c.setEnabled(false);
  EXPECT_EQ(down(), -1.0f);
  c.setEnabled(true);
  EXPECT_NEAR(down(), 19, 1e-3f);
  engine.destroy(o);
  // Destroying, unlike switching off, is given a frame before the check. The reference `c` is not
  // used from here on.
  engine.frame(0.02);
  EXPECT_EQ(down(), -1.0f);
}

TEST_F(PhysicsCollider, RaysPassTriggersUnlessAskedAndCanIgnoreABody) {
  box(engine, "Ground", {}, {2, 2, 2});
  // The zone's top is at 5 + 1 = 6, above the ground's at 1: a ray that counts triggers stops at
  // 14, any other goes on to 19.
  box(engine, "Zone", {0, 5, 0}, {2, 2, 2}, "ck", true);
  EXPECT_NEAR(down(), 19, 1e-3f);
  RayQuery triggers;
  triggers.hitTriggers = true;
  EXPECT_NEAR(down(0, 0, triggers), 14, 1e-3f);

  Object& plane = ball(engine, "Plane", {0, 10, 0});
  EXPECT_NEAR(down(), 9.5f, 1e-3f);
  RayQuery past;
  // The ball's top at 10.5 gives 9.5; with its body ignored the ray passes through it, and through
  // the zone, down to the ground.
  past.ignoreBody = plane.get<RigidBody>();
  EXPECT_NEAR(down(0, 0, past), 19, 1e-3f);
}

TEST_F(PhysicsCollider, RayCastRefusesBadInput) {
  testing_support::expectErrorLine("Physics: refused a ray cast with a value that is not a number");
  box(engine, "Ground", {}, {2, 2, 2});
  RaycastHit hit;
  LogCapture log;
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, 0, 0}, 100, hit));
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, -1, 0}, 0, hit));
  EXPECT_FALSE(world.rayCast({NAN, 20, 0}, {0, -1, 0}, 100, hit));
  // All three casts are refused, but only the one with NAN logs an error. A zero direction or a
  // zero length is simply a miss.
  EXPECT_EQ(log.errors(), 1u);
  EXPECT_FALSE(world.rayCast({0, 20, 0}, {0, -1, 0}, 18.9f, hit)) << "too short to reach";
  EXPECT_TRUE(world.rayCast({0, 20, 0}, {0, -10, 0}, INFINITY, hit))
      << "direction need not be unit";
  // The distance is in world units whatever the direction's length: 19, not 1.9 for a direction of
  // length 10.
  EXPECT_NEAR(hit.distance, 19, 1e-3f);
}

TEST_F(PhysicsCollider, MeshUnderARigidBodyIsLeftOutWithAWarning) {
  LogCapture log;
  Object& o = engine.createObject("Ramp");
  o.add<RigidBody>();
  o.add<MeshCollider>().setMesh(quad(5, 0));
  engine.frame(0.02);
  // The second frame shows that the warning is not repeated.
  engine.frame(0.02);
  EXPECT_EQ(log.count("meshes and height fields cannot move with a rigid body"), 1u);
  EXPECT_FALSE(o.get<MeshCollider>()->inWorld());
}

TEST_F(PhysicsCollider, ColliderAddedBeforeItsBodyStillMovesWithIt) {
  Object& o = box(engine, "Crate", {0, 10, 0}, {1, 1, 1});
  // The collider exists as a static one before this line, and has to be attached to the body added
  // now.
  auto& rb = o.add<RigidBody>();
  run(engine, 0.5, 0.02);
  EXPECT_EQ(o.get<BoxCollider>()->attachedRigidBody(), &rb);
  // Falling for 0.5 s covers about 9.8 * 0.25 / 2 = 1.2, from 10 down to some 8.8.
  EXPECT_LT(o.transform().position().y, 9.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

/// A service whose input hook makes the engine's first collider, so the physics world is
/// made while the engine walks its services.
struct SpawningService : EngineService {
  // Has to be set before the first frame, as the hook uses it unchecked.
  Engine* engine = nullptr;
  bool spawned = false;
  void input() override {
    // The hook runs in every frame, but the box is made in the first one only.
    if (spawned) return;
    spawned = true;
    box(*engine, "Spawned", {}, {2, 2, 2});
  }
};

TEST(PhysicsWorldService, WorldMadeInsideAnotherServicesHookJoinsSafely) {
  Engine engine;
  SpawningService spawner;
  EngineService after;  // walked after the spawner, from a list that has grown meanwhile
  spawner.engine = &engine;
  engine.addService(spawner);
  engine.addService(after);
  run(engine, 0.5, 0.02);
  // Looked up with service() first, because use() would make the world itself if the spawner had
  // not.
  ASSERT_NE(engine.service<PhysicsWorld>(), nullptr);
  RaycastHit hit;
  EXPECT_TRUE(engine.use<PhysicsWorld>().rayCast({0, 20, 0}, {0, -1, 0}, 100, hit));
  // Both services are declared after the engine and so are destroyed before it. They are taken out
  // first, so that the engine is not left holding them.
  engine.removeService(spawner);
  engine.removeService(after);
}

TEST(PhysicsWorldService, GrowingTriggerKeepsItsEntryAndGrowsItsVolume) {
  Engine engine;
  Object& pickup = box(engine, "Pickup", {}, {1, 1, 1}, "Untagged", true);
  pickup.add<Recorder>();
  // The ball reaches from x = 0.6 to 1.0, while the trigger ends at 0.5. It stays there, as its
  // gravity is turned off below.
  Object& plane = ball(engine, "Plane", {0.8f, 0, 0}, 0.2f);
  plane.get<RigidBody>()->setUseGravity(false);
  run(engine, 0.1, 0.02);
  EXPECT_TRUE(pickup.get<Recorder>()->triggers.empty()) << "outside the small volume";
  // Thirty steps of 0.05 take the scale from 1 to 2.5. The trigger reaches the ball once the scale
  // passes 1.2, and the later growth, with the ball already inside, must not count as another
  // entry.
  for (int i = 0; i < 30; ++i) {  // grows every frame, as pickups do
    pickup.transform().setLocalScale(pickup.transform().localScale() + Vec3{0.05f, 0.05f, 0.05f});
    engine.frame(0.02);
  }
  EXPECT_EQ(pickup.get<Recorder>()->triggers, std::vector<std::string>{"Plane"}) << "entered once";
  RaycastHit hit;
  RayQuery q;
  q.hitTriggers = true;
  ASSERT_TRUE(engine.use<PhysicsWorld>().rayCast({-5, 0, 0}, {1, 0, 0}, 10, hit, q));
  EXPECT_NEAR(hit.distance, 5 - 1.25f, 0.01f) << "half of the grown size 2.5";
}

// Rays keep only the nearest hit, and colliders met well beyond a hit already found are not
// tested: stacked and overlapping boxes, made nearest first or last, short and long rays.
TEST_F(PhysicsCollider, TheNearestOfStackedCollidersIsHitWhateverTheirOrder) {
  struct Layer {
    const char* name;
    float top;  // y of the box's upper face
    float width;
  };
  struct Case {
    const char* what;
    std::vector<Layer> layers;  // in the order they are made
    float from, length;         // the ray goes down from (0.3, from, 0.2) for `length`
  };
  const std::vector<Case> cases = {
      {"road 2 cm above the ground", {{"ground", 0, 400}, {"road", 0.02f, 10}}, 1, 2},
      {"road 3 cm above, made first", {{"road", 0.03f, 10}, {"ground", 0, 400}}, 1, 2},
      {"deck 10 cm above", {{"ground", 0, 400}, {"deck", 0.1f, 2}}, 1, 2},
      {"three steps, farthest first", {{"low", -2, 50}, {"mid", -1, 20}, {"high", 0.5f, 3}}, 5, 20},
      {"three steps, nearest first", {{"high", 0.5f, 3}, {"mid", -1, 20}, {"low", -2, 50}}, 5, 20},
      {"a long ray over many levels", {{"a", -30, 80}, {"b", -10, 60}, {"c", -20, 70}}, 40, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A world of its own for every case, in place of the fixture's, so that the layers of one do
    // not lie under the next.
    Engine e;
    PhysicsWorld& w = e.use<PhysicsWorld>();
    const Layer* nearest = nullptr;
    for (const Layer& l : c.layers) {
      // Boxes are 1 thick, so the centre lies 0.5 below the top. Layers whose tops are closer than
      // that overlap.
      box(e, l.name, {0, l.top - 0.5f, 0}, {l.width, 1, l.width});
      // The expected layer is picked by height alone, whatever the order of making.
      if (!nearest || l.top > nearest->top) nearest = &l;
    }
    RaycastHit hit;
    ASSERT_TRUE(w.rayCast({0.3f, c.from, 0.2f}, {0, -1, 0}, c.length, hit));
    EXPECT_EQ(hit.collider->object().name(), nearest->name);
    // For the long ray this is 40 - (-10) = 50. The tolerance is far below the smallest gap
    // between tops, 0.02, so a hit on the wrong layer would show.
    EXPECT_NEAR(hit.distance, c.from - nearest->top, 2e-3f);
  }
}

}  // namespace
}  // namespace physics_test
