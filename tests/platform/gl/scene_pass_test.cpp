// The 3D pass in the window: shapes and terrain are lit on the side the sun shines on, back
// faces are not drawn, the sky fills what nothing covers, and a shader file that is missing
// or broken is one error line with the UI still drawn.

#include "platform/gl/scene_pass.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/data/json_file.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/height_field_renderer.h"
#include "platform/render/shape_renderer.h"
#include "tests/platform/gl/window_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::ShapeRenderer;
using engine::Vec3;
using window_test::brightness;
using window_test::Frame;
using window_test::Rgb;
using window_test::show;
using window_test::WindowTest;

constexpr Rgb kSky{51, 51, 51};  // the test's sky, fog and horizon: 0.2 grey

/// A camera 6 units in front of the origin looking at it along +z, a grey sky and a sun.
class ScenePassTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    camera = &game->createObject("Camera");
    camera->add<engine::Camera>();
    camera->transform().setPosition({0, 0, -6});
    auto& env = game->createObject("Sky").add<engine::Environment>();
    env.skyTop = env.skyHorizon = env.fogColor = {0.2f, 0.2f, 0.2f, 1};
    sun = &game->createObject("Sun").add<engine::DirectionalLight>();
    sun->color = {1, 1, 1, 1};
    sun->ambient = {0.1f, 0.1f, 0.1f, 1};
  }
  void shineAlong(Vec3 direction) {
    sun->object().transform().setRotation(engine::Quat::lookRotation(direction.normalized()));
  }
  ShapeRenderer& shape(PrimitiveShape kind, Vec3 size) {
    engine::Object& o = game->createObject("Shape");
    return o.add<ShapeRenderer>(kind, size, Color{0.8f, 0.8f, 0.8f, 1});
  }
  Frame draw() {
    frames(1);
    return capture();
  }
  /// What the window's centre shows is much brighter with the sun overhead than beneath.
  void expectLitFromAboveNotBelow() {
    shineAlong({0, -1, 0.01f});
    const Rgb fromAbove = draw().at(kWidth / 2, kHeight / 2);
    shineAlong({0, 1, 0.01f});
    const Rgb fromBelow = draw().at(kWidth / 2, kHeight / 2);
    EXPECT_GT(brightness(fromAbove), brightness(fromBelow) + 300)
        << "sun from above " << show(fromAbove) << ", from below " << show(fromBelow);
  }
  engine::Object* camera = nullptr;
  engine::DirectionalLight* sun = nullptr;
};

struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  Vec3 size, scale;
  float turn = 0;  // degrees about y (a box shows two sides turned 45 degrees)
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class SunlitSideTest : public ScenePassTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SunlitSideTest, TheSideTheSunShinesOnIsTheBrightOne) {
  ShapeRenderer& s = shape(GetParam().shape, GetParam().size);
  s.object().transform().setLocalScale(GetParam().scale);
  s.object().transform().setRotation(engine::Quat::euler(0, GetParam().turn, 0));
  // Seen from the camera, x grows to the right: light going +x falls on the left side.
  for (const float way : {1.0f, -1.0f}) {
    shineAlong({way, 0, 0.3f});
    const Frame f = draw();
    const Rgb left = f.at(f.width / 2 - f.height / 10, f.height / 2);
    const Rgb right = f.at(f.width / 2 + f.height / 10, f.height / 2);
    const Rgb lit = way > 0 ? left : right, shaded = way > 0 ? right : left;
    EXPECT_GT(brightness(lit), brightness(shaded) + 150)
        << "sun going " << (way > 0 ? "right" : "left") << ": lit side " << show(lit)
        << ", shaded side " << show(shaded);
    EXPECT_GT(window_test::difference(shaded, kSky), 30)
        << "the shaded side is drawn " << show(shaded);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SunlitSideTest,
    ::testing::Values(ShapeCase{"Box", PrimitiveShape::Box, {2, 2, 2}, {1, 1, 1}, 45},
                      ShapeCase{"Sphere", PrimitiveShape::Sphere, {2.5f, 2.5f, 2.5f}, {1, 1, 1}},
                      ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {2.5f, 2, 2.5f}, {1, 1, 1}},
                      ShapeCase{"Capsule", PrimitiveShape::Capsule, {2.5f, 3, 2.5f}, {1, 1, 1}},
                      ShapeCase{"Cone", PrimitiveShape::Cone, {4, 2, 4}, {1, 1, 1}},
                      ShapeCase{
                          "MirroredSphere", PrimitiveShape::Sphere, {2.5f, 2.5f, 2.5f}, {-1, 1, 1}},
                      ShapeCase{"MirroredBox", PrimitiveShape::Box, {2, 2, 2}, {1, 1, -1}, 45}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ScenePassTest, CapsAndTopsFacingTheSunAreLitAndTheirUndersidesAreNot) {
  camera->transform().setPosition({0, 4, -4});
  camera->transform().setRotation(engine::Quat::euler(45, 0, 0));  // looking down at the tops
  for (const PrimitiveShape kind :
       {PrimitiveShape::Cylinder, PrimitiveShape::Box, PrimitiveShape::Plane}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ShapeRenderer& s = shape(kind, {2.5f, 0.5f, 2.5f});
    expectLitFromAboveNotBelow();
    s.object().setActive(false);
    frames(1);
  }
}

TEST_F(ScenePassTest, TerrainIsLitFromAbove) {
  camera->transform().setPosition({5, 6, -4});
  camera->transform().setRotation(engine::Quat::euler(45, 0, 0));
  engine::Object& hill = game->createObject("Ground");
  auto& field = hill.add<engine::HeightFieldRenderer>();
  auto grid = std::make_shared<engine::HeightGrid>();
  grid->columns = grid->rows = 3;
  grid->spacingX = grid->spacingZ = 5;
  grid->heights.assign(9, 0.0f);
  field.grid = grid;
  field.color = field.highColor = {0.8f, 0.8f, 0.8f, 1};
  expectLitFromAboveNotBelow();
}

TEST_F(ScenePassTest, BackFacesAreNotDrawnAndTheSkyFillsWhatNothingCovers) {
  const Frame empty = draw();
  const Rgb sky = empty.at(kWidth / 2, kHeight / 2);
  EXPECT_GT(brightness(sky), 3 * 40) << "the sky is drawn " << show(sky);
  for (const Rgb c : {empty.at(2, 2), empty.at(kWidth - 3, kHeight - 3)})
    EXPECT_LT(window_test::difference(c, sky), 6) << "the sky covers the window " << show(c);
  // A box round the camera shows only its insides: none of it is drawn.
  ShapeRenderer& room = shape(PrimitiveShape::Box, {4, 4, 4});
  room.object().transform().setPosition({0, 0, -6});
  const Frame inside = draw();
  for (const Rgb c : {inside.at(kWidth / 2, kHeight / 2), inside.at(5, 5)})
    EXPECT_LT(window_test::difference(c, sky), 6) << "an inside face is drawn " << show(c);
}

/// The real asset folder with the shader folder replaced by one of the test's own.
class BrokenShaderTest : public WindowTest {
 protected:
  void SetUp() override {
    const std::filesystem::path real = engine::assetDir();
    folder =
        std::filesystem::temp_directory_path() / ("skyhaul_shaders_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "shaders");
    for (const auto& entry : std::filesystem::directory_iterator(real))
      if (entry.path().filename() != "shaders")
        std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(real / "shaders"))
      std::filesystem::copy_file(entry.path(), folder / "shaders" / entry.path().filename());
    ::setenv("SKYHAUL_ASSETS", folder.c_str(), 1);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    ::unsetenv("SKYHAUL_ASSETS");
    std::filesystem::remove_all(folder);
  }
  // The game is opened again after the shader folder is changed.
  void reopen() {
    closeGame();
    logs.clear();
    openGame(options());
  }
  std::filesystem::path folder;
};

TEST_F(BrokenShaderTest, AMissingOrBrokenShaderIsOneErrorLineAndTheUiStillDraws) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;   // null: the file is removed
    const char* named;  // what the error line names
  };
  const Case cases[] = {
      {"missing", "scene.frag", nullptr, "scene.frag"},
      {"empty", "sky.vert", "  \n", "sky.vert"},
      {"does not compile", "scene.frag", "void main() { this is not GLSL }\n", "shader scene"},
      {"does not compile", "sky.frag", "out vec4 c; void main() { c = nothing; }\n", "shader sky"},
  };
  for (const Case& c : cases) testing_support::expectErrorLine(c.named);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.file);
    const std::filesystem::path path = folder / "shaders" / c.file;
    const std::string kept = [&] {
      std::ifstream in(path);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::filesystem::remove(path);
    if (c.text) std::ofstream(path) << c.text;
    reopen();
    bootToMenu();
    const Frame f = capture();
    capture();
    EXPECT_EQ(logs.count("cannot draw the 3D scene"), 1u);
    EXPECT_TRUE(logs.contains(c.named)) << "the error line does not name " << c.named;
    EXPECT_GT(f.colours(), 5u) << "the UI is not drawn";
    std::filesystem::remove(path);
    std::ofstream(path) << kept;
  }
}

}  // namespace
