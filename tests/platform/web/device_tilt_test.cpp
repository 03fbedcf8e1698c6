// The browser's device orientation as the game's tilt: gravity in the screen's frame.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/web/device_tilt.h"

namespace {

using engine::web::tiltFromOrientation;

TEST(DeviceTilt, OrientationsGiveGravityAsTheScreenSeesIt) {
  const double half = std::sqrt(0.5);
  const struct {
    const char* held;
    double beta, gamma, screenAngle;
    float x, y, z;
  } cases[] = {
      {"flat, face up", 0, 0, 0, 0, 0, -1},
      {"upright in portrait", 90, 0, 0, 0, -1, 0},
      {"upside down in portrait", -90, 0, 0, 0, 1, 0},
      {"right edge down", 0, 90, 0, 1, 0, 0},
      {"left edge down 45 degrees", 0, -45, 0, static_cast<float>(-half), 0,
       static_cast<float>(-half)},
      {"top raised 30 degrees", 30, 0, 0, 0, -0.5f, static_cast<float>(-std::sqrt(0.75))},
      // Landscape, turned counter-clockwise: the device's right edge is the screen's top and
      // its top edge the screen's left.
      {"landscape, screen top down", 0, 30, 90, 0, 0.5f, static_cast<float>(-std::sqrt(0.75))},
      {"landscape, screen left raised", 30, 0, 90, 0.5f, 0, static_cast<float>(-std::sqrt(0.75))},
      {"the other landscape, screen top down", 0, -30, 270, 0, 0.5f,
       static_cast<float>(-std::sqrt(0.75))},
      {"portrait upside down, right edge down", 0, 30, 180, -0.5f, 0,
       static_cast<float>(-std::sqrt(0.75))},
  };
  for (const auto& c : cases) {
    const engine::Vec3 g = tiltFromOrientation(c.beta, c.gamma, c.screenAngle);
    EXPECT_NEAR(g.x, c.x, 1e-5) << c.held;
    EXPECT_NEAR(g.y, c.y, 1e-5) << c.held;
    EXPECT_NEAR(g.z, c.z, 1e-5) << c.held;
  }
}

// The steps of 37 and 23 do not divide the ranges evenly, so most samples fall between the right
// angles of the table above.
TEST(DeviceTilt, GravityIsOneGWhateverTheOrientation) {
  for (double beta = -180; beta <= 180; beta += 37)
    for (double gamma = -90; gamma <= 90; gamma += 23)
      for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        const engine::Vec3 g = tiltFromOrientation(beta, gamma, angle);
        EXPECT_NEAR(std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z), 1.0, 1e-5)
            << beta << " " << gamma << " " << angle;
      }
}

// The sine of NaN or of infinity is NaN and would spread through the products, so such readings
// have to be caught before the trigonometry. The answer is that of a device lying flat, face up.
TEST(DeviceTilt, ValuesThatAreNotNumbersCountAsLevel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const engine::Vec3 g :
       {tiltFromOrientation(nan, nan, nan), tiltFromOrientation(inf, -inf, 0)}) {
    // A NaN compares unequal to everything, so these checks also prove that the result is a
    // number.
    EXPECT_FLOAT_EQ(g.x, 0);
    EXPECT_FLOAT_EQ(g.y, 0);
    EXPECT_FLOAT_EQ(g.z, -1);
  }
}

}  // namespace
