// What a vehicle level looks like in the window: after the start panel's OK (pressed with
// the mouse), the chase camera shows the player's vehicle near the middle of the screen, over
// ground that is not striped (measured on the 3D picture, with the heads-up display hidden).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gl/synthetic_events.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using window_test::Frame;
using window_test::WindowTest;

class WindowLevelTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowLevelTest, TheChaseCameraShowsTheVehicleNearTheScreenCentre) {
  mainmenu::currentlevel = GetParam();
  mainmenu::currentTruck = 0;
  game->loadScene(scenes::kGameplay);
  ASSERT_TRUE(framesUntil(
      [&] { return game->activeScene() == scenes::kGameplay && shown("StartPanel"); }, 300));
  const auto ok = centreOf("StartOK");
  engine::gl::pushClick(desktop->window(), ok[0], ok[1]);
  ASSERT_TRUE(framesUntil([&] { return !shown("StartPanel"); }, 300))
      << "the start panel's OK was not pressed";
  frames(90);  // the camera settles behind the vehicle

  engine::Object* vehicle = nullptr;
  for (engine::Object* o : game->findAllWithTag("Truck"))
    if (o->activeInHierarchy()) vehicle = o;
  ASSERT_NE(vehicle, nullptr) << "no vehicle is shown";

  // The 3D picture alone: the heads-up display's wheel and pedals sit in the lower quarter.
  engine::Object& hud = object("VehicleUI");
  ASSERT_TRUE(hud.activeSelf());
  hud.setActive(false);
  const Frame with = capture();
  EXPECT_GT(with.colours(), 40u) << "the level frame is blank";
  vehicle->setActive(false);
  const Frame without = capture();
  vehicle->setActive(true);
  hud.setActive(true);

  // Where the vehicle's pixels are: those that change when it is hidden.
  double sumX = 0, sumY = 0;
  int changed = 0;
  std::vector<bool> isVehicle(static_cast<size_t>(with.width) * static_cast<size_t>(with.height));
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x)
      if (window_test::difference(with.at(x, y), without.at(x, y)) > 30) {
        sumX += x;
        sumY += y;
        ++changed;
        isVehicle[static_cast<size_t>(y) * static_cast<size_t>(with.width) +
                  static_cast<size_t>(x)] = true;
      }
  // The ground in the lower quarter is a few broad areas of road and terrain, not stripes
  // (road and ground drawn in one plane fight for depth in bars across the screen).
  int edges = 0, rows = 0;
  for (int y = with.height * 3 / 4; y < with.height; y += 4, ++rows)
    for (int x = 1; x < with.width; ++x) {
      const size_t i =
          static_cast<size_t>(y) * static_cast<size_t>(with.width) + static_cast<size_t>(x);
      if (!isVehicle[i] && !isVehicle[i - 1] &&
          window_test::difference(with.at(x, y), with.at(x - 1, y)) > 40)
        ++edges;
    }
  EXPECT_LT(edges, rows * 4) << "the ground behind the vehicle is striped";
  const int screen = with.width * with.height;
  ASSERT_GT(changed, screen / 200) << "the vehicle covers almost nothing of the screen";
  EXPECT_LT(changed, screen / 2) << "the camera is inside the vehicle";
  EXPECT_LT(std::fabs(sumX / changed - with.width / 2.0), with.width * 0.2)
      << "the vehicle is off to a side";
  EXPECT_LT(std::fabs(sumY / changed - with.height / 2.0), with.height * 0.3)
      << "the vehicle is off the middle";
}

INSTANTIATE_TEST_SUITE_P(VehicleLevels, WindowLevelTest, ::testing::Values(3, 5, 7, 9, 11, 13, 15),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
