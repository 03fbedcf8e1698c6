// The truck showroom: ownership on a fresh store, paging with wrap-around, purchases at and
// below the price, and choosing the truck.

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuSceneTest;
namespace sp = SavedProgress;

// Drives the truck showroom through its buttons and checks the truck on show, the coins and
// ownership in the store, and the locks. Most tests enter by openShowroom and move with page;
// truckOnShow then reads the result from the scene, independently of Truckindex. Ownership has to
// be stored before the showroom opens, whereas coins may be set just before buying.
class MenuShowroomTest : public MenuSceneTest {
 protected:
  void openShowroom() {
    openMenu();
    click("play");
    settle();
    ASSERT_TRUE(shown("TruckSelectionPanel"));
  }
  void page(const char* direction, int times) {
    for (int i = 0; i < times; ++i) click(direction);
    frames(1);
  }
  int price(int truck) const {
    // Prices come from the running menu, so the purchase tests stay right when the data file
    // changes. A menu has to be open before this is called.
    return mainmenu::instance->TruckPrices.at(static_cast<size_t>(truck));
  }
  /// Which truck display is shown, or -1 when not exactly one.
  int truckOnShow() {
    // Counting as well as remembering catches a display left visible after paging: two trucks on
    // show give -1, not the later one.
    int onShow = -1, count = 0;
    // Indices start at 0 but object names at 1, so index 2 is the object Truck3.
    for (int k = 0; k < 3; ++k)
      if (shown("Truck" + std::to_string(k + 1))) {
        onShow = k;
        ++count;
      }
    return count == 1 ? onShow : -1;
  }
};

TEST_F(MenuShowroomTest, FreshStoreOwnsTruckZeroOnlyAndShowsBothLocks) {
  openShowroom();
  // activeSelf asks for the lock's own state, since the locks belong to trucks that are not on
  // show yet.
  EXPECT_TRUE(object("lockButton1").activeSelf());
  EXPECT_TRUE(object("lockButton2").activeSelf());
  EXPECT_EQ(truckOnShow(), 0);
  EXPECT_TRUE(shown("playButtonTruck"));
  EXPECT_FALSE(shown("BuyButton"));
  for (int truck : {1, 2}) {
    page("right", 1);
    EXPECT_EQ(truckOnShow(), truck);
    EXPECT_TRUE(shown("BuyButton")) << truck;
    EXPECT_FALSE(shown("playButtonTruck")) << truck;
  }
  EXPECT_TRUE(shown("lockButton2"));  // over the truck on show
}

TEST_F(MenuShowroomTest, PagingWrapsAroundBothEnds) {
  struct Case {
    const char* direction;
    int times;
    int expected;
  };
  // With three trucks, one step left from 0 gives 2 and three steps either way lead back to 0.
  for (Case c : {Case{"right", 1, 1}, Case{"right", 2, 2}, Case{"right", 3, 0}, Case{"left", 1, 2},
                 Case{"left", 2, 1}, Case{"left", 3, 0}}) {
    // Loading the menu again puts the index back to 0, so each case counts from the same truck.
    openShowroom();
    page(c.direction, c.times);
    EXPECT_EQ(menu().Truckindex, c.expected) << c.direction << " x" << c.times;
    EXPECT_EQ(truckOnShow(), c.expected) << c.direction << " x" << c.times;
  }
}

TEST_F(MenuShowroomTest, PagingClicksOnAdioOnlyForLeftAndRightAndOnlyOnTheShowroom) {
  openMenu();
  menu().leftRight("right");  // showroom not shown
  EXPECT_EQ(menu().Truckindex, 0);
  EXPECT_EQ(clicks(), 0u);
  click("play");
  settle();
  // An unknown direction neither moves the index nor makes a sound. The count of 0 below also
  // shows that the play button does not click on this source.
  menu().leftRight("up");
  EXPECT_EQ(menu().Truckindex, 0);
  EXPECT_EQ(clicksOn("MainMenu/Adio"), 0u);
  menu().leftRight("left");
  EXPECT_EQ(clicksOn("MainMenu/Adio"), 1u);
}

TEST_F(MenuShowroomTest, ExactPriceBuysTheTruckAndLeavesNothing) {
  openShowroom();
  page("right", 1);
  // The coins are set after the menu has opened, so the purchase has to use the stored amount at
  // the moment of the click.
  store.setInt(sp::kCoins, price(1));
  click("BuyButton");
  EXPECT_EQ(store.getInt(sp::kCoins, -1), 0);
  EXPECT_EQ(store.getInt(sp::truckKey(1)), 1);
  EXPECT_EQ(object("ScoreText").get<engine::Text>()->text, "0");
  EXPECT_FALSE(object("lockButton1").activeSelf());
  EXPECT_TRUE(shown("playButtonTruck"));
  EXPECT_FALSE(shown("BuyButton"));
  settle();
  EXPECT_TRUE(shown("TruckSelectionPanel"));
  EXPECT_FALSE(shown("notEnoughCoinsPanel"));
}

TEST_F(MenuShowroomTest, OneCoinShortShowsTheNoticeAndSavesNothing) {
  openShowroom();
  page("right", 2);
  store.setInt(sp::kCoins, price(2) - 1);
  click("BuyButton");
  // The notice is up at once, while the showroom is gone only after the fade.
  EXPECT_TRUE(shown("notEnoughCoinsPanel"));
  settle();
  EXPECT_FALSE(shown("TruckSelectionPanel"));
  EXPECT_EQ(store.getInt(sp::kCoins), price(2) - 1);
  // hasKey is stricter than reading the value: not even a 0 may have been written.
  EXPECT_FALSE(store.hasKey(sp::truckKey(2)));
  EXPECT_TRUE(object("lockButton2").activeSelf());
}

TEST_F(MenuShowroomTest, BuyOutsideTheShowroomOnlyClicksAndLogs) {
  openMenu();
  store.setInt(sp::kCoins, 100000);
  menu().Buttons("Buy");
  EXPECT_EQ(clicksOn("MainMenu/Adio"), 1u);
  EXPECT_TRUE(logs.contains("Buy Button should be active"));
  EXPECT_EQ(store.getInt(sp::kCoins), 100000);
}

TEST_F(MenuShowroomTest, OnlyTheValueOneCountsAsOwned) {
  // 2 would pass a test for non-zero, so truck 1 staying locked shows that ownership is compared
  // with exactly 1.
  store.setInt(sp::truckKey(1), 2);
  store.setInt(sp::truckKey(2), 1);
  openShowroom();
  EXPECT_TRUE(object("lockButton1").activeSelf());
  EXPECT_FALSE(object("lockButton2").activeSelf());
  page("right", 1);
  EXPECT_TRUE(shown("BuyButton"));
  page("right", 1);
  EXPECT_TRUE(shown("playButtonTruck"));
}

TEST_F(MenuShowroomTest, ChoosingATruckHandsItOverAndOpensTheCarousel) {
  store.setInt(sp::truckKey(2), 1);
  openShowroom();
  // One step left from truck 0 wraps round to truck 2, the one owned here.
  page("left", 1);
  click("playButtonTruck");
  EXPECT_EQ(mainmenu::currentTruck, 2);
  // One click for paging left and one for choosing the truck.
  EXPECT_EQ(clicksOn("MainMenu/Adio"), 2u);
  EXPECT_TRUE(shown("LevelSelectionPanel"));
  settle();
  EXPECT_FALSE(shown("TruckSelectionPanel"));
}

TEST_F(MenuShowroomTest, EveryMenuStartShowsTruckZeroAgain) {
  openShowroom();
  page("right", 1);
  // The scene is loaded again with no reset of the class values, as when a player returns to the
  // menu.
  game->loadScene(scenes::kMenu);
  frames(1);
  EXPECT_EQ(menu().Truckindex, 0);
  EXPECT_EQ(truckOnShow(), 0);
}

}  // namespace
