// The gameplay and boot screens laid out from their layout files: the shipped files place
// every control of both heads-up displays and every panel, and a broken file leaves a level
// that can still be played.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/joystick_input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "tests/flow/gameplay_fixture.h"
#include "tests/support/asset_copy.h"
#include "tests/support/error_lines.h"

namespace {

using testing_support::AssetCopy;

class GameplayLayoutTest : public gameplay_test::GameplayTest {
 protected:
  /// Every control under `root` (buttons, sliders, scrollbars, the joystick) has a rectangle
  /// a pointer can hit; returns how many there are.
  size_t expectControlsPlaced(const engine::Object& root) {
    size_t placed = 0;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (o.get<engine::Button>() || o.get<engine::Slider>() || o.get<engine::Scrollbar>() ||
          o.get<engine::JoystickInput>()) {
        const engine::RectTransform* r = o.get<engine::RectTransform>();
        EXPECT_TRUE(r && r->width > 0 && r->height > 0) << o.path();
        ++placed;
      }
      for (const engine::Object* child : o.children()) walk(*child);
    };
    walk(root);
    return placed;
  }
};

TEST_F(GameplayLayoutTest, TheShippedLayoutPlacesEveryControlOfBothKindsOfLevel) {
  for (int levelNumber : {2, 3}) {
    SCOPED_TRACE(levelNumber);
    freshEngine();
    scenes::registerGameScenes(*game);
    openLevel(levelNumber);
    EXPECT_FALSE(logs.contains("_layout.json")) << ::testing::PrintToString(logs.texts());
    EXPECT_GE(expectControlsPlaced(object("Canvas")), 25u);
    EXPECT_EQ(object("AirUI/FuelBar/BarFuelLow").get<engine::Image>()->color,
              (engine::Color{0.95f, 0.25f, 0.15f, 1}));
  }
}

TEST_F(GameplayLayoutTest, ABrokenLayoutIsNamedAndTheLevelStillPlays) {
  testing_support::expectErrorLine("gameplay_layout.json: field \"elements\" must be an object");
  AssetCopy assets;
  assets.write("gameplay/gameplay_layout.json", "[]");
  openLevel(3);
  EXPECT_EQ(logs.count("gameplay_layout.json: field \"elements\" must be an object"), 1u)
      << ::testing::PrintToString(logs.texts());
  EXPECT_EQ(logs.errors(), 1u) << "one line for the file, none per element";
  ASSERT_TRUE(shown("StartPanel"));
  click("StartOK");
  seconds(2);
  EXPECT_FALSE(shown("StartPanel"));
  click("VehicleUI/GamePauseButton");
  EXPECT_TRUE(shown("PausePannel"));
  click("PausePannel/resumeButton");
  EXPECT_FALSE(shown("PausePannel"));
}

TEST_F(GameplayLayoutTest, TheBootScreenIsLaidOutFromItsFile) {
  game->loadScene(scenes::kBoot);
  EXPECT_FALSE(logs.contains("boot_layout.json")) << ::testing::PrintToString(logs.texts());
  const auto* bar = object("LoadingBar").get<engine::RectTransform>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->width, 1200.0f);
  EXPECT_EQ(object("Backdrop").get<engine::Image>()->sprite, "loading_screen");
}

}  // namespace
