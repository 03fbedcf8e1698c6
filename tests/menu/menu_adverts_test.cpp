// The menu's advert calls with the real advertising controller on the simulated ad SDKs:
// the banner shown or hidden as the panels change, sequence 2 when the quit confirmation
// opens and sequence 0 when a level is chosen.

#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_manager.h"
#include "ads/ad_statics.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "scenes/ad_manager_object.h"
#include "tests/menu/menu_fixture.h"

namespace {

class MenuAdvertsTest : public menu_test::MenuSceneTest {
 protected:
  MenuAdvertsTest() {
    resetAdStatics();
    sdks = std::make_unique<engine::SimulatedAdSdks>(*game, engine::SimulatedAdsConfig{});
    scenes::addAdManager(*game);
    frames(8);
    ads = AdManager::Instance.get();
    openMenu();
  }
  ~MenuAdvertsTest() override {
    sdks.reset();
    game.reset();
    resetAdStatics();
  }
  size_t shows() const { return sdks->mediation().calls().count("showBanner"); }
  size_t hides() const { return sdks->mediation().calls().count("hideBanner"); }

  std::unique_ptr<engine::SimulatedAdSdks> sdks;
  AdManager* ads = nullptr;
};

TEST_F(MenuAdvertsTest, MenuStartShowsTheBannerAndTheShowroomHidesIt) {
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->advertisingOn());
  EXPECT_EQ(shows(), 1u);
  click("play");
  EXPECT_EQ(hides(), 1u);
  settle();
  click("TruckSelectionPanel/back");
  EXPECT_EQ(shows(), 2u);
}

TEST_F(MenuAdvertsTest, TheQuitConfirmationRunsSequenceTwoEachTimeTheBackKeyOpensIt) {
  ads->currentSeqNum = -1;
  pressBack();
  EXPECT_EQ(ads->currentSeqNum, 2);
  ads->currentSeqNum = -1;
  frames(20);
  pressBack();  // the main panel is still fading out: the same transition again
  EXPECT_EQ(ads->currentSeqNum, 2);
  settle();
  ads->currentSeqNum = -1;
  pressBack();  // from the quit confirmation back to the main panel: no sequence
  EXPECT_EQ(ads->currentSeqNum, -1);
}

TEST_F(MenuAdvertsTest, ChoosingALevelShowsTheBannerAndRunsSequenceZero) {
  click("play");
  settle();
  click("playButtonTruck");
  settle();
  ads->currentSeqNum = -1;
  const size_t before = shows();
  click("Selectbutton");
  EXPECT_EQ(ads->currentSeqNum, 0);
  EXPECT_EQ(shows(), before + 1);
}

TEST_F(MenuAdvertsTest, TheNoticeShowsTheBannerAndOkHidesIt) {
  click("play");
  settle();
  click("right");
  const size_t shown = shows(), hidden = hides();
  click("BuyButton");
  EXPECT_EQ(shows(), shown + 1);
  settle();
  click("Ok");
  EXPECT_EQ(hides(), hidden + 1);
}

}  // namespace
