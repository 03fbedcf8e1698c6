// The menu laid out from its layout file: the shipped file places every element, a moved
// button is pressed where the file puts it, and a broken file leaves a menu that still works.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/asset_copy.h"
#include "tests/support/error_lines.h"

namespace {

using engine::input::PointerPhase;
using engine::input::queuePointer;
using testing_support::AssetCopy;

class MenuLayoutTest : public menu_test::MenuSceneTest {
 protected:
  void tap(engine::Vec2 at) {
    queuePointer(*game, PointerPhase::Press, at);
    frames(1);
    queuePointer(*game, PointerPhase::Release, at);
    frames(1);
  }
};

TEST_F(MenuLayoutTest, TheShippedLayoutPlacesEveryElementOfTheMenu) {
  openMenu();
  EXPECT_FALSE(logs.contains("menu_layout.json")) << ::testing::PrintToString(logs.texts());
  // Every button and the slider can be reached with a pointer.
  size_t placed = 0;
  std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
    if (o.get<engine::Button>() || o.get<engine::Slider>()) {
      const engine::RectTransform* r = o.get<engine::RectTransform>();
      ASSERT_NE(r, nullptr) << o.path();
      EXPECT_GT(r->width, 0.0f) << o.path();
      EXPECT_GT(r->height, 0.0f) << o.path();
      ++placed;
    }
    for (const engine::Object* child : o.children()) walk(*child);
  };
  walk(object("Canvas"));
  EXPECT_GE(placed, 25u);
}

TEST_F(MenuLayoutTest, AButtonIsPressedWhereTheLayoutPutsIt) {
  AssetCopy assets;
  engine::JsonLoad layout = engine::loadAssetJson("menu/menu_layout.json");
  ASSERT_TRUE(layout.value) << layout.error;
  (*layout.value)["elements"]["mainPanel/play"]["rect"] = {1500, 500, 200, 100};
  assets.write("menu/menu_layout.json", layout.value->dump());
  openMenu();
  tap({900, 560});  // where the play button used to be
  EXPECT_FALSE(shown("TruckSelectionPanel"));
  tap({1600, 550});
  EXPECT_TRUE(shown("TruckSelectionPanel"));
}

TEST_F(MenuLayoutTest, ABrokenLayoutIsNamedAndTheMenuStillWorks) {
  AssetCopy assets;
  assets.write("menu/menu_layout.json", "{\"elements\": ");
  testing_support::expectErrorLine("menu_layout.json:1:14: not valid JSON");
  openMenu();
  EXPECT_EQ(logs.count("menu_layout.json:1:14: not valid JSON"), 1u)
      << ::testing::PrintToString(logs.texts());
  EXPECT_EQ(logs.errors(), 1u) << "one line for the file, none per element";
  EXPECT_TRUE(menu().missingFields().empty());
  click("play");
  settle();
  EXPECT_TRUE(shown("TruckSelectionPanel"));
  pressBack();
  settle();
  EXPECT_TRUE(shown("mainPanel"));
}

}  // namespace
