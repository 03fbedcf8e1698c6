// Frame after frame the 3D pass draws the same picture: what one frame leaves switched on or
// off (depth writes after the sky, blending, a scissor) does not change the next. A small
// scene of its own in the window: a camera, the sun, the sky and a red box, with or without
// something translucent in view (the translucent pass ends in a state of its own).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/shape_renderer.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::ShapeRenderer;
using engine::Surface;
using engine::Vec3;
using window_test::Frame;
using window_test::Rgb;
using window_test::WindowTest;

struct SceneCase {
  const char* name;
  bool translucent;  // a pane of glass beside the box, so the frame ends with the translucent pass
  bool water;        // a pool below the box
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class SceneFramesTest : public WindowTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::Object& cam = game->createObject("Camera");
    cam.add<engine::Camera>();
    cam.transform().setPosition({0, 0, -8});
    game->createObject("Sun").add<engine::DirectionalLight>().object().transform().setEulerAngles(
        {50, 30, 0});
    game->createObject("Sky").add<engine::Environment>();
    box = &game->createObject("Box");
    box->add<ShapeRenderer>(PrimitiveShape::Box, Vec3{3, 3, 3}, Color{0.9f, 0.15f, 0.1f, 1});
    if (GetParam().translucent) {
      engine::Object& glass = game->createObject("Glass");
      glass.add<ShapeRenderer>(PrimitiveShape::Box, Vec3{1, 1, 0.1f}, Color{0.6f, 0.8f, 1, 0.4f});
      glass.transform().setPosition({-4, 2, 0});
    }
    if (GetParam().water) {
      engine::Object& pool = game->createObject("Pool");
      pool.add<ShapeRenderer>(PrimitiveShape::Plane, Vec3{6, 1, 3}, Color{0.2f, 0.45f, 0.7f, 0.8f},
                              Surface::Water);
      pool.transform().setPosition({0, -2.5f, 0});
    }
    frames(1);
  }

  /// The box's red at window pixel (x, y) from the top left, lit (not the black of the
  /// cleared screen).
  static void expectRedAt(const Frame& f, int x, int y, int frame) {
    const Rgb c = f.at(x, y);
    EXPECT_GT(c[0], 90) << "frame " << frame << ": the box is drawn " << c[0] << "," << c[1] << ","
                        << c[2];
    EXPECT_GT(c[0], c[1] + 50) << "frame " << frame << ": the box is drawn " << c[0] << "," << c[1]
                               << "," << c[2];
  }

  engine::Object* box = nullptr;
};

TEST_P(SceneFramesTest, EveryFrameDrawsTheShapesLit) {
  for (int k = 1; k <= 4; ++k) {
    frames(1);
    expectRedAt(capture(), kWidth / 2, kHeight / 2, k);
  }
}

TEST_P(SceneFramesTest, WhereAShapeStoodTheFrameBeforeShowsWhatIsBehindIt) {
  const Frame before = capture();
  const Rgb sky = before.at(before.width / 10, before.height / 2);  // left of the box: sky only
  box->transform().setPosition({0, 2.5f, 0});                       // up and out of the centre
  frames(1);
  const Frame after = capture();
  const Rgb centre = after.at(after.width / 2, after.height / 2);
  EXPECT_LT(window_test::difference(centre, sky), 60)
      << "where the box stood the frame shows " << centre[0] << "," << centre[1] << "," << centre[2]
      << ", not the sky " << sky[0] << "," << sky[1] << "," << sky[2];
  // The box itself is drawn where it went: 2.5 units up at 8 units away is a little over
  // half way from the middle to the top of a 60-degree view.
  expectRedAt(after, kWidth / 2, kHeight / 2 - static_cast<int>(0.54f * kHeight / 2), 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFramesTest,
                         ::testing::Values(SceneCase{"OpaqueOnly", false, false},
                                           SceneCase{"WithGlass", true, false},
                                           SceneCase{"WithWater", false, true}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
