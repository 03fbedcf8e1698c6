// The sun disc's rectangle: around the sun's place on screen when it is in view, as wide as
// the disc's reach; none when the sun is behind the eye or beside the window; the whole window
// when the disc's reach runs round behind the eye.

#include "platform/render/sun_disc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"

namespace {

using engine::Quat;
using engine::Vec3;
namespace render = engine::render;

constexpr float kFov = 60, kAspect = 16.0f / 9.0f;

render::Mat4 viewFrom(Vec3 eye, Quat turn) {
  return render::multiply(render::projection(kFov, kAspect, 0.3f, 2000),
                          render::viewMatrix(eye, turn));
}

TEST(SunDisc, TheRectangleHoldsTheDiscsReachAroundTheSun) {
  struct Case {
    const char* name;
    Vec3 eye;
    Quat turn;
    Vec3 sunSeenAs;  // towards the sun, in the camera's frame
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, Quat::identity(), {0, 0, 1}},
      {"ahead, the camera moved and turned", {40, 12, -300}, Quat::euler(-20, 135, 5), {0, 0, 1}},
      {"up and to the left", {0, 2, 0}, Quat::euler(10, -30, 0), Vec3{-0.3f, 0.25f, 1}},
  };
  const float reachY = std::tan(render::kSunDiscReach) / std::tan(kFov * 0.5f * engine::kDegToRad);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const render::Mat4 m = viewFrom(c.eye, c.turn);
    const Vec3 towardsSun = c.turn * c.sunSeenAs.normalized();
    render::DeviceRect r;
    ASSERT_TRUE(render::sunDiscRect(m, towardsSun, r));
    Vec3 sun;
    ASSERT_TRUE(render::toDevice(m, c.eye + towardsSun * 1000, sun));
    // Every direction just within the reach lands inside.
    const Vec3 u = engine::cross(towardsSun, Vec3{0, 1, 0}).normalized(),
               v = engine::cross(u, towardsSun);
    const float angle = render::kSunDiscReach * 0.98f;
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 0.5236f;
      const Vec3 edge =
          towardsSun * std::cos(angle) + (u * std::cos(a) + v * std::sin(a)) * std::sin(angle);
      Vec3 d;
      ASSERT_TRUE(render::toDevice(m, c.eye + edge * 1000, d));
      if (std::abs(d.x) > 1 || std::abs(d.y) > 1) continue;  // beyond the window's edge
      EXPECT_GE(d.x, r.left);
      EXPECT_LE(d.x, r.right);
      EXPECT_GE(d.y, r.bottom);
      EXPECT_LE(d.y, r.top);
    }
    // And it is no larger than the reach needs, give or take the perspective's stretch.
    EXPECT_LT(r.top - r.bottom, 2 * reachY * 1.5f);
    EXPECT_GT(r.top - r.bottom, std::min(2 * reachY * 0.9f, 1 - r.bottom));
    EXPECT_GE(r.left, -1);
    EXPECT_LE(r.right, 1);
  }
}

TEST(SunDisc, OutOfViewThereIsNoneAndRoundTheEyeTheWholeWindow) {
  struct Case {
    const char* name;
    Vec3 sunSeenAs;
    bool shows;
    bool wholeWindow;
  };
  const Case cases[] = {
      {"behind the eye", {0.2f, 0.1f, -1}, false, false},
      {"beside the window, well to the right", {1, 0, 0.3f}, false, false},
      {"just beyond the top edge, its disc reaching in", {0, 0.65f, 1}, true, false},
      {"square to the view, its reach round the eye", {0, 1, 0.05f}, true, true},
  };
  const render::Mat4 m = viewFrom({0, 0, 0}, Quat::identity());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    render::DeviceRect r;
    EXPECT_EQ(render::sunDiscRect(m, c.sunSeenAs, r), c.shows);
    if (!c.shows) continue;
    const bool whole = r.left == -1 && r.bottom == -1 && r.right == 1 && r.top == 1;
    EXPECT_EQ(whole, c.wholeWindow);
    if (!c.wholeWindow) {
      EXPECT_EQ(r.top, 1);  // cut at the window's top edge
    }
  }
}

}  // namespace
