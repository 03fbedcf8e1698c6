// Building the frame's draw list from the running render components: what goes in, in which
// batch and order, with which look, and what the camera cannot see left out.

#include "platform/render/scene_extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/height_field_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::Surface;
using engine::Vec3;
using engine::render::InstanceBatch;
using engine::render::SceneDrawList;
using engine::render::Shading;

// Sets up small scenes in a live engine and checks the draw list that one kept extractor makes of
// them. A test adds objects through the fixture, and extract() then runs an engine frame and
// refills the shared list. Batches hold no poses themselves: each names a range of the list's
// instance array by first and count, so order is checked by reading positions through those
// ranges. The list is reused, so a result that must outlive the next extract() has to be copied.
// The last test also compares the kept extractor with a fresh one on the same scene.
constexpr Color kRed{1, 0, 0, 1};
// The alpha of 0.4 is what sends a lit or unlit box to the translucent list, while kRed with alpha
// 1 stays opaque.
constexpr Color kGlass{0.5f, 0.5f, 1, 0.4f};

/// An engine with a camera at the origin looking along +z and fog from 100 to 200 units.
class SceneExtractTest : public ::testing::Test {
 protected:
  // The tests depend on these numbers: a box at z 600 lies past the far clip of 500, and a shape
  // at z 95 needs a reach of more than 5 to touch the fog that starts at 100.
  void SetUp() override {
    camera = &game.createObject("Camera").add<engine::Camera>();
    camera->farClip = 500;
    auto& env = game.createObject("Sky").add<engine::Environment>();
    env.fogStart = 100;
    env.fogEnd = 200;
  }
  // Every shape starts at size one. A test that needs another size or scale changes it through the
  // returned reference before it calls extract().
  engine::ShapeRenderer& shape(const std::string& name, Vec3 at,
                               PrimitiveShape kind = PrimitiveShape::Box, Color c = kRed,
                               Surface s = Surface::Lit) {
    engine::Object& o = game.createObject(name);
    o.transform().setPosition(at);
    return o.add<engine::ShapeRenderer>(kind, Vec3::one(), c, s);
  }
  // The quad is not a billboard unless the caller turns that on through the returned reference.
  engine::SpriteRenderer& sprite(const std::string& name, Vec3 at, const std::string& picture,
                                 Color c = kRed) {
    engine::Object& o = game.createObject(name);
    o.transform().setPosition(at);
    auto& s = o.add<engine::SpriteRenderer>();
    s.sprite = picture;
    s.color = c;
    return s;
  }
  // The frame runs first, so the list shows the scene as it stands after the engine's own step.
  // The 800 by 400 window gives an aspect of 2 and a centre at (400, 200). The reference is to the
  // member list, so the next call changes what an earlier result shows.
  const SceneDrawList& extract() {
    game.frame(1.0 / 60);
    extractor.extract(game, 800, 400, list);
    return list;
  }
  /// The z of each instance of `b`, in order.
  std::vector<float> depths(const InstanceBatch& b) const {
    // Reads the member list, so the batch must come from the latest extract(); a batch of another
    // list would index the wrong instances.
    std::vector<float> out;
    for (size_t i = b.first; i < b.first + b.count; ++i)
      out.push_back(list.instances[i].position.z);
    return out;
  }

  engine::Engine game;
  // Owned by the camera's object inside the engine; null until SetUp has run.
  engine::Camera* camera = nullptr;
  // Lives for the whole test, so later calls to extract() meet whatever it kept from earlier
  // frames.
  engine::render::SceneExtractor extractor;
  SceneDrawList list;
};

// The boxes are created at depths 30, 5 and 15, so a list that merely kept the order of creation
// would fail against 5, 15, 30. The glowing box has the same mesh but another shading and must not
// join them, which makes three batches from five objects.
TEST_F(SceneExtractTest, OpaqueShapesBatchByMeshAndShadingEachNearToFar) {
  shape("FarBox", {0, 0, 30});
  shape("Sphere", {1, 0, 12}, PrimitiveShape::Sphere);
  shape("NearBox", {0, 0, 5});
  shape("MiddleBox", {0, 0, 15});
  shape("GlowBox", {2, 0, 8}, PrimitiveShape::Box, kRed, Surface::Unlit);
  const SceneDrawList& l = extract();
  ASSERT_EQ(l.opaque.size(), 3u);
  EXPECT_EQ(l.objects, 5);
  EXPECT_TRUE(l.translucent.empty());
  struct Expected {
    engine::render::MeshKey mesh;
    Shading shading;
    std::vector<float> depths;
  };
  const Expected expected[] = {
      {engine::render::meshKey(PrimitiveShape::Box, 1), Shading::Lit, {5, 15, 30}},
      {engine::render::meshKey(PrimitiveShape::Box, 1), Shading::Unlit, {8}},
      {engine::render::meshKey(PrimitiveShape::Sphere, 1), Shading::Lit, {12}},
  };
  for (const Expected& e : expected) {
    // Batches are looked up by mesh and shading because the order among opaque batches is not part
    // of what is checked.
    const auto it = std::find_if(l.opaque.begin(), l.opaque.end(), [&](const InstanceBatch& b) {
      return b.mesh == e.mesh && b.look.shading == e.shading;
    });
    ASSERT_NE(it, l.opaque.end()) << "mesh " << e.mesh;
    EXPECT_EQ(depths(*it), e.depths);
    EXPECT_FALSE(it->look.translucent);
    EXPECT_FALSE(it->look.twoSided);
  }
}

// Blending needs strict far to near order, so a batch may join only things that follow one another
// in depth. The glass at 40 and 30 shares a run, the pond at 20 breaks it, and the glass at 10
// starts a new run although it looks the same as the first two.
TEST_F(SceneExtractTest, TranslucentThingsGoFarToNearAndOnlyNeighboursThatLookAlikeShare) {
  shape("GlassA", {0, 0, 40}, PrimitiveShape::Box, kGlass);
  shape("GlassB", {0, 0, 30}, PrimitiveShape::Box, kGlass);
  // The colour has alpha 1, so it is the water surface alone that makes this translucent.
  shape("Pond", {0, -1, 20}, PrimitiveShape::Plane, {0, 0.3f, 0.8f, 1}, Surface::Water);
  shape("GlassC", {0, 0, 10}, PrimitiveShape::Box, kGlass);
  shape("GlowingGlass", {0, 0, 8}, PrimitiveShape::Box, kGlass, Surface::Unlit);
  sprite("Ghost", {0, 0, 5}, "arrow", {1, 1, 1, 0.5f});
  const SceneDrawList& l = extract();
  EXPECT_TRUE(l.opaque.empty()) << "water and see-through colours are never opaque";
  ASSERT_EQ(l.translucent.size(), 5u);
  const std::vector<std::vector<float>> runs{{40, 30}, {20}, {10}, {8}, {5}};
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(depths(l.translucent[i]), runs[i]) << "run " << i;
    EXPECT_TRUE(l.translucent[i].look.translucent);
  }
  EXPECT_EQ(l.translucent[1].look.shading, Shading::Water);
  EXPECT_EQ(l.translucent[3].look.shading, Shading::Unlit);
  EXPECT_EQ(l.translucent[4].mesh, engine::render::kSpriteQuad);
  EXPECT_EQ(l.translucent[4].picture, "arrow");
  EXPECT_TRUE(l.translucent[4].look.textured);
  EXPECT_TRUE(l.translucent[4].look.twoSided);
}

// Each case has its own z, so the depths found in the list tell which objects were kept.
TEST_F(SceneExtractTest, WhatTheCameraCannotSeeIsLeftOutButTerrainStays) {
  struct Case {
    const char* name;
    Vec3 at;
    bool seen;
  };
  // The last box has its centre behind the eye at z -0.4, but its half size of 0.5 brings its
  // front to z 0.1 and its side across x 0. Culling by the centre alone would lose it.
  const Case cases[] = {
      {"Ahead", {0, 0, 20}, true},
      {"Behind", {0, 0, -20}, false},
      {"BeyondFarClip", {0, 0, 600}, false},
      {"FarOffToTheSide", {300, 0, 10}, false},
      {"BesideTheEyeButTouchingTheView", {0.4f, 0, -0.4f}, true},
  };
  for (const Case& c : cases) shape(c.name, c.at);
  engine::Object& hill = game.createObject("Hill");
  hill.transform().setPosition({0, 0, -300});  // wholly behind the camera
  auto& field = hill.add<engine::HeightFieldRenderer>();
  // Two columns by two rows take the four heights. The pointer is kept here so that the list can
  // be checked for holding this same grid.
  auto grid = std::make_shared<engine::HeightGrid>();
  grid->columns = grid->rows = 2;
  grid->spacingX = grid->spacingZ = 10;
  grid->heights = {0, 1, 2, 3};
  field.grid = grid;
  const SceneDrawList& l = extract();
  std::vector<float> seen;
  for (const InstanceBatch& b : l.opaque)
    for (float z : depths(b)) seen.push_back(z);
  std::vector<float> expected;
  for (const Case& c : cases)
    if (c.seen) expected.push_back(c.at.z);
  // Both sides are sorted because the order of the opaque list is not in question here; the
  // expected depths are -0.4 and 20.
  std::sort(seen.begin(), seen.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(l.terrain.size(), 1u);
  EXPECT_EQ(l.terrain[0].grid, grid);
  // Two visible boxes and the hill, which counts as an object too: three in all.
  EXPECT_EQ(l.objects, static_cast<int>(expected.size()) + 1);
}

// Fog is settled for a whole batch. The spheres at 10 and 150 stay together, and the far one turns
// fog on for both, so there are three batches and not four.
TEST_F(SceneExtractTest, OnlyDrawsThatReachPastTheFogStartPayForFog) {
  shape("NearBox", {0, 0, 10});
  shape("NearSphere", {0, 0, 10}, PrimitiveShape::Sphere);
  shape("FarSphere", {0, 0, 150}, PrimitiveShape::Sphere);
  // A big box whose centre is nearer than the fog start but whose corners reach past it.
  shape("BigBox", {0, 0, 95}, PrimitiveShape::Cylinder).size = {20, 20, 20};
  const SceneDrawList& l = extract();
  ASSERT_EQ(l.opaque.size(), 3u);
  for (const InstanceBatch& b : l.opaque) {
    // The shape called BigBox uses the cylinder mesh, which keeps it out of the box batch. Its
    // centre at 95 plus half its size of 20 reaches 105, past the fog start, so the batch of plain
    // boxes is the one without fog.
    const bool far = b.mesh != engine::render::meshKey(PrimitiveShape::Box, 1);
    EXPECT_EQ(b.look.fog, far) << "mesh " << b.mesh;
  }
}

// A negative scale on one axis reverses the winding of the triangles, and on two axes the
// reversals cancel. The shape at 12 therefore stands alone, while the one at 14 shares the batch
// of the plain one at 10.
TEST_F(SceneExtractTest, MirroredShapesGetTheirOwnBatchWithFacesTurnedTheOtherWay) {
  shape("Plain", {0, 0, 10});
  shape("Mirrored", {0, 0, 12}).object().transform().setLocalScale({-1, 1, 1});
  shape("TurnedInsideOutTwice", {0, 0, 14}).object().transform().setLocalScale({-1, -1, 1});
  const SceneDrawList& l = extract();
  ASSERT_EQ(l.opaque.size(), 2u);
  for (const InstanceBatch& b : l.opaque) {
    const std::vector<float> expected =
        b.look.mirrored ? std::vector<float>{12} : std::vector<float>{10, 14};
    EXPECT_EQ(depths(b), expected);
  }
}

TEST_F(SceneExtractTest, OpaqueSpritesBatchByPictureAndBillboardsFaceTheCamera) {
  camera->object().transform().setRotation(engine::Quat::euler(0, 30, 0));
  // Turned by the same rotation as the camera, so the sprites at 10, 15 and 5 units all lie on its
  // line of sight and none is culled.
  const Vec3 ahead = engine::Quat::euler(0, 30, 0) * Vec3{0, 0, 10};
  sprite("A1", ahead, "a");
  sprite("B", ahead * 1.5f, "b").billboard = true;
  sprite("A2", ahead * 0.5f, "a");
  const SceneDrawList& l = extract();
  ASSERT_EQ(l.opaqueSprites.size(), 2u);
  for (const InstanceBatch& b : l.opaqueSprites) {
    EXPECT_EQ(b.mesh, engine::render::kSpriteQuad);
    EXPECT_TRUE(b.look.textured && b.look.twoSided && !b.look.translucent);
    EXPECT_EQ(b.count, b.picture == "a" ? 2u : 1u);
    // A2 is created after A1 but stands at half its distance, so it must come first in the batch.
    if (b.picture == "a") {
      EXPECT_LT(engine::distance(l.instances[b.first].position, l.view.eye),
                engine::distance(l.instances[b.first + 1].position, l.view.eye));
    } else {
      EXPECT_EQ(l.instances[b.first].rotation, camera->object().transform().rotation());
    }
  }
}

TEST_F(SceneExtractTest, ViewLightAndSkyComeFromTheRunningComponentsOrTheirDefaults) {
  shape("Box", {0, 0, 10});
  {
    const SceneDrawList& l = extract();
    EXPECT_TRUE(l.view.hasCamera);
    EXPECT_NEAR(l.light.direction.length(), 1.0f, 1e-5f);
    EXPECT_LT(l.light.direction.y, 0) << "the default sun shines down";
    EXPECT_EQ(l.fog.start, 100);
    // The view's centre is the window's centre; a point behind the eye is nowhere.
    engine::Vec2 at;
    // A point on the view axis must land on the middle of the 800 by 400 window.
    ASSERT_TRUE(engine::render::projectToWindow(l.view, {0, 0, 50}, at));
    EXPECT_NEAR(at.x, 400, 1e-3);
    EXPECT_NEAR(at.y, 200, 1e-3);
    EXPECT_FALSE(engine::render::projectToWindow(l.view, {0, 0, -5}, at));
  }
  engine::Object& sunObject = game.createObject("Sun");
  // The light shines along its object's forward direction, so looking along (1, -1, 0) gives
  // components of 0.7071 and -0.7071.
  sunObject.transform().setRotation(engine::Quat::lookRotation(Vec3{1, -1, 0}.normalized()));
  auto& sun = sunObject.add<engine::DirectionalLight>();
  sun.color = {1, 0.5f, 0.25f, 1};
  sun.intensity = 2;
  {
    const SceneDrawList& l = extract();
    EXPECT_NEAR(l.light.direction.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(l.light.direction.y, -0.7071f, 1e-3f);
    // The intensity is multiplied into the colour: (1, 0.5, 0.25) times 2 is (2, 1, 0.5), and the
    // alpha is dropped.
    EXPECT_EQ(l.light.color, (Vec3{2, 1, 0.5f}));
  }
  // The box is still in the scene, so an empty opaque list comes from the missing camera and not
  // from a lack of things to draw.
  camera->object().setActive(false);
  const SceneDrawList& l = extract();
  EXPECT_FALSE(l.view.hasCamera);
  EXPECT_TRUE(l.opaque.empty()) << "without a camera only the sky is drawn";
  engine::Vec2 at;
  EXPECT_FALSE(engine::render::projectToWindow(l.view, {0, 0, 50}, at));
}

TEST_F(SceneExtractTest, ASteadySceneGivesTheSameListIntoTheSameRoom) {
  // Every third object is a cone and every fourth is glass, so the scene fills several opaque
  // batches and translucent runs at once.
  for (int i = 0; i < 40; ++i)
    shape("Box" + std::to_string(i), {static_cast<float>(i % 5), 0, 5.0f + static_cast<float>(i)},
          i % 3 ? PrimitiveShape::Box : PrimitiveShape::Cone, i % 4 ? kRed : kGlass);
  extract();
  // A copy, because the second extract() writes over the list it is compared with.
  const std::vector<engine::render::Instance> first = list.instances;
  // The same address after the second extract() shows that the vector kept its storage and did not
  // allocate anew.
  const auto* room = list.instances.data();
  const size_t opaqueBatches = list.opaque.size(), runs = list.translucent.size();
  extract();
  EXPECT_EQ(list.instances.data(), room) << "the instance list grew again";
  ASSERT_EQ(list.instances.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(list.instances[i].position, first[i].position) << i;
    EXPECT_EQ(list.instances[i].color, first[i].color) << i;
  }
  EXPECT_EQ(list.opaque.size(), opaqueBatches);
  EXPECT_EQ(list.translucent.size(), runs);
}

/// The instances of a list, in order, with the batches' meshes: what the backend is handed.
std::vector<std::string> drawn(const SceneDrawList& l) {
  // One line of text per instance lets two lists be compared whole, and a failure prints what
  // differs. Batch borders and looks are not included, and numbers are equal when they agree to
  // six decimals.
  std::vector<std::string> out;
  for (const auto* batches : {&l.opaque, &l.opaqueSprites, &l.translucent})
    for (const InstanceBatch& b : *batches)
      for (size_t i = b.first; i < b.first + b.count; ++i) {
        const engine::render::Instance& in = l.instances[i];
        // The y part of the rotation stands for the whole turn, which is enough for the turns
        // about y made below. A change that tilts an object would need the other parts too.
        out.push_back(std::to_string(b.mesh) + " " + b.picture + " at " +
                      std::to_string(in.position.x) + "," + std::to_string(in.position.y) + "," +
                      std::to_string(in.position.z) + " scale " + std::to_string(in.scale.x) + "," +
                      std::to_string(in.scale.y) + "," + std::to_string(in.scale.z) + " turn " +
                      std::to_string(in.rotation.y) + " alpha " + std::to_string(in.color.a));
      }
  return out;
}

// What the extractor keeps from one frame to the next must never show a stale pose: after each
// kind of change, the kept extractor draws what one that has never seen the scene draws.
TEST_F(SceneExtractTest, KeptInstanceDataFollowsEveryChangeOfPoseShapeOrRenderer) {
  // The changes pile up: each one acts on the scene the earlier ones left, and the comparison
  // follows every step.
  engine::Object& parent = game.createObject("Parent");
  parent.transform().setPosition({0, 0, 20});
  engine::ShapeRenderer& child = shape("Child", {1, 0, 20});
  child.object().setParent(&parent);
  engine::ShapeRenderer& lone = shape("Lone", {-2, 0, 30}, PrimitiveShape::Cylinder);
  engine::SpriteRenderer& flat = sprite("Flat", {2, 1, 25}, "coin");
  sprite("Spare", {0, 3, 40}, "coin");
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The order matters. The steps hold references to the renderers, so any step that uses lone or
  // flat must come before the one that destroys it.
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"the shape moves",
       [&] {
         lone.object().transform().setPosition({-3, 0, 31});
       }},
      {"the parent moves",
       [&] {
         parent.transform().setPosition({0, 1, 22});
       }},
      {"the parent turns",
       [&] {
         parent.transform().setEulerAngles({0, 30, 0});
       }},
      {"the parent grows",
       [&] {
         parent.transform().setLocalScale({2, 3, 2});
       }},
      {"the shape's size",
       [&] {
         child.size = {1, 4, 1};
       }},
      {"the shape's kind", [&] { child.shape = PrimitiveShape::Capsule; }},
      {"the colour fades", [&] { lone.color = kGlass; }},
      {"the sprite's size",
       [&] {
         flat.size = {3, 2};
       }},
      {"the sprite moves",
       [&] {
         flat.object().transform().setPosition({1, 1, 26});
       }},
      {"a renderer goes and another comes",
       [&] {
         // A frame passes between the removal and the arrival. The newcomer has the same kind of
         // shape as the one removed but another pose, so data left over from the old one would
         // show.
         game.destroy(lone.object());
         game.frame(1.0 / 60);
         shape("New", {4, 0, 35}, PrimitiveShape::Cylinder);
       }},
      {"the sprite goes", [&] { game.destroy(flat.object()); }},
  };
  // Fills the extractor's kept data before the first change; without it the first comparison would
  // be between two extractors that are both new.
  extract();
  for (const Change& c : changes) {
    c.apply();
    extract();
    // New in each round, so it has nothing stale to draw. No engine frame runs between the two
    // extractions, so both read the same state.
    engine::render::SceneExtractor fresh;
    SceneDrawList reference;
    fresh.extract(game, 800, 400, reference);
    EXPECT_EQ(drawn(list), drawn(reference)) << "after " << c.what;
    EXPECT_EQ(list.objects, reference.objects) << "after " << c.what;
  }
}

}  // namespace
