// The camera's matrices: depth runs from -1 at the near clip to 1 at the far clip along the
// view, x right and y up on screen, and the inverse undoes the view-projection.

#include "platform/render/view_matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quat;
using engine::Vec3;
namespace render = engine::render;

TEST(ViewMatrix, PointsAlongTheViewLandWhereTheCameraSeesThem) {
  struct Case {
    const char* name;
    Vec3 eye;
    Quat turn;
  };
  const Case cases[] = {
      {"at the origin", {0, 0, 0}, Quat::identity()},
      {"moved and turned", {3, -2, 7}, Quat::euler(20, 130, -10)},
      {"looking straight down", {0, 50, 0}, Quat::euler(90, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m =
        render::multiply(render::projection(60, 2, 0.5f, 100), render::viewMatrix(c.eye, c.turn));
    const Vec3 forward = c.turn * Vec3::forward(), right = c.turn * Vec3::right(),
               up = c.turn * Vec3::up();
    Vec3 d;
    ASSERT_TRUE(render::toDevice(m, c.eye + forward * 0.5f, d));
    EXPECT_NEAR(d.z, -1, 1e-4f);
    ASSERT_TRUE(render::toDevice(m, c.eye + forward * 100, d));
    EXPECT_NEAR(d.z, 1, 1e-3f);
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-4f);
    // Half the vertical field of view up is the top edge; twice as wide for aspect 2.
    const float t = std::tan(30 * engine::kDegToRad);
    ASSERT_TRUE(render::toDevice(m, c.eye + forward * 10 + up * (10 * t), d));
    EXPECT_NEAR(d.y, 1, 1e-4f);
    ASSERT_TRUE(render::toDevice(m, c.eye + forward * 10 + right * (20 * t), d));
    EXPECT_NEAR(d.x, 1, 1e-4f);
    EXPECT_FALSE(render::toDevice(m, c.eye - forward * 5, d)) << "behind the eye";
    const auto back = render::multiply(render::inverse(m), m);
    for (int i = 0; i < 16; ++i)
      EXPECT_NEAR(back[static_cast<size_t>(i)], i % 5 == 0 ? 1.0f : 0.0f, 1e-4f) << i;
  }
}

}  // namespace
