// The showroom trucks as the gameplay scene builds them, on level 3's flat quay ground: each
// one let go of at speed comes to rest within 8 s; the brake pedal held from speed stops it,
// and only a moment later does it back up, and the chase camera stays behind it until it
// really moves backwards; and the trucks bought later are heavier and pull away slower.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/axes.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

/// Open ground east of level 3's quay road: flat, with nothing in the way for 300 units north.
constexpr engine::Vec3 kFlat{120, 0.4f, -40};
constexpr float kFrame = 1.0f / 60;

class ShowroomTruck : public GameplayTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    startLevel(3, GetParam());
    ASSERT_TRUE(truck());
    place(*truck(), kFlat);
    seconds(0.5);  // settle on the wheels
  }
  engine::VehicleController& drive() { return *truck()->get<engine::VehicleController>(); }
  float camYawFromTruck() {
    const float cam = object("DrvCam").transform().eulerAngles().y;
    return std::fabs(engine::deltaAngle(truck()->transform().eulerAngles().y, cam));
  }
};

TEST_P(ShowroomTruck, LetGoAt22ItComesToRestWithinEightSeconds) {
  truckBody().setVelocity({0, 0, 22});
  const float startZ = truck()->transform().position().z;
  float stoppedAfter = -1;
  for (int f = 1; f <= 10 * 60 && stoppedAfter < 0; ++f) {
    frames(1);
    if (std::fabs(drive().forwardSpeed()) < 0.05f) stoppedAfter = static_cast<float>(f) * kFrame;
  }
  ASSERT_GT(stoppedAfter, 0.0f) << "still rolling after 10 s";
  EXPECT_LT(stoppedAfter, 8.0f);
  EXPECT_GT(stoppedAfter, 4.0f) << "it coasts; the brake pedal is what stops short";
  EXPECT_GT(truck()->transform().position().z - startZ, 40.0f);
  EXPECT_NEAR(truck()->transform().position().x, kFlat.x, 1.0f) << "straight on, nothing hit";
}

TEST_P(ShowroomTruck, HeldBrakeStopsItFirstAndTheCameraTurnsOnlyWhenItBacksUp) {
  truckBody().setVelocity({0, 0, 15});
  frames(1);
  axes().set("Vertical", -1.0f);
  float clock = 0, stoppedAt = -1, reversingAt = -1;
  for (int f = 0; f < 8 * 60 && reversingAt < 0; ++f) {
    frames(1);
    clock += kFrame;
    const float speed = drive().forwardSpeed();
    if (stoppedAt < 0 && std::fabs(speed) < 0.3f) stoppedAt = clock;
    if (speed < -1.0f / 3.0f) {
      reversingAt = clock;
      break;
    }
    EXPECT_LT(camYawFromTruck(), 5.0f) << "at " << clock << " s the camera left its place behind";
  }
  ASSERT_GT(stoppedAt, 0.0f);
  ASSERT_GT(reversingAt, 0.0f) << "the brake held at rest backs the truck up";
  EXPECT_GE(reversingAt - stoppedAt, drive().reverseDelay) << "a moment at rest first";
  frames(1);
  EXPECT_GT(camYawFromTruck(), 175.0f) << "backing up, the camera looks from the front";
}

TEST_P(ShowroomTruck, CruisingItRunsStraightAndLevel) {
  // Hands off the wheel, the gas held so as to cruise at 21 (as the bot does) for 14 s: no
  // weave or bounce builds up at speed.
  float widest = 0, highest = 0;
  for (int f = 0; f < 14 * 60; ++f) {
    axes().set("Vertical", std::clamp((21.0f - drive().forwardSpeed()) * 0.4f, -1.0f, 1.0f));
    frames(1);
    const engine::Vec3 p = truck()->transform().position();
    widest = std::max(widest, std::fabs(p.x - kFlat.x));
    if (f > 60) highest = std::max(highest, p.y);
  }
  EXPECT_NEAR(drive().forwardSpeed(), 21.0f, 1.0f);
  EXPECT_LT(widest, 0.2f);
  EXPECT_LT(highest, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Trucks, ShowroomTruck, ::testing::Values(0, 1, 2),
                         [](const auto& test) { return "Truck" + std::to_string(test.param); });

TEST_F(GameplayTest, TheTrucksBoughtLaterAreHeavierAndPullAwaySlowerButGoFaster) {
  float mass[3], pull[3], top[3];
  for (int k = 0; k < 3; ++k) {
    startLevel(3, k);
    ASSERT_TRUE(truck());
    place(*truck(), kFlat);
    seconds(0.5);
    mass[k] = truckBody().mass();
    top[k] = truck()->get<engine::VehicleController>()->maxSpeed;
    axes().set("Vertical", 1.0f);
    pull[k] = 1e9f;  // seconds with the gas held from rest to 15 units/s
    for (int f = 1; f <= 20 * 60 && pull[k] > 1e8f; ++f) {
      frames(1);
      if (truck()->get<engine::VehicleController>()->forwardSpeed() >= 15.0f)
        pull[k] = static_cast<float>(f) * kFrame;
    }
    axes().set("Vertical", 0.0f);
  }
  for (int k = 1; k < 3; ++k) {
    EXPECT_GT(mass[k], mass[k - 1] * 1.3f) << "truck " << k;
    EXPECT_GT(pull[k], pull[k - 1]) << "truck " << k;
    EXPECT_GT(top[k], top[k - 1]) << "truck " << k;
  }
  EXPECT_LT(pull[2], 6.0f) << "heavy, not hopeless";
}

}  // namespace
}  // namespace gameplay_test
