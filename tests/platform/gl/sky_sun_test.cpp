// The sky in the window: looking at the sun, its disc shows bright where it stands, and the
// sky around it is the sky's own colour; turned away, nothing of the disc is left.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using engine::Vec3;
using window_test::brightness;
using window_test::Frame;
using window_test::Rgb;
using window_test::show;
using window_test::WindowTest;

class SkySunTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    camera = &game->createObject("Camera");
    camera->add<engine::Camera>();
    // Shining down 40 degrees, towards +z: the sun stands 40 degrees up, towards -z.
    game->createObject("Sun").add<engine::DirectionalLight>().object().transform().setEulerAngles(
        {40, 0, 0});
    game->createObject("Sky").add<engine::Environment>();
  }
  Frame lookAt(Vec3 eulerDegrees) {
    camera->transform().setEulerAngles(eulerDegrees);
    frames(1);
    return capture();
  }

  engine::Object* camera = nullptr;
};

TEST_F(SkySunTest, TheDiscShowsWhereTheSunStandsAndNowhereElse) {
  const Frame atSun = lookAt({-40, 180, 0});
  const Rgb centre = atSun.at(kWidth / 2, kHeight / 2);
  const Rgb aside = atSun.at(kWidth / 2 + kWidth / 3, kHeight / 2);  // 20-odd degrees off
  EXPECT_GT(brightness(centre), 3 * 240) << show(centre);
  EXPECT_LT(brightness(aside), brightness(centre) - 100) << show(aside);
  // The same part of the sky with the sun just out of sight above: the glow is left, the
  // disc is not.
  const Frame below = lookAt({-40 + 40, 180, 0});
  const Rgb top = below.at(kWidth / 2, 2);
  EXPECT_LT(brightness(top), 3 * 240) << show(top);
}

}  // namespace
