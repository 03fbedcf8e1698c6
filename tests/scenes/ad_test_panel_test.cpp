// The advert test panel: twelve buttons named after their handlers, each acting on the live
// controller; Reload and load change scenes while the controller keeps its state.

#include "scenes/ad_test_panel.h"

#include <gtest/gtest.h>

#include "ads/testing.h"
#include "platform/ui/button.h"
#include "scenes/ad_manager_object.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using N = AdNetwork;

// Follows the order of a real run: SDKs are installed before scene 0 creates the controller, which
// then carries over into scene 1 with the panel. The three sequences are set in between, so they
// are in place before a button can be clicked.
class AdsTestPanel : public AdsTest {
 protected:
  AdsTestPanel() {
    game->registerScene(0, [](engine::Engine& e) { scenes::addAdManager(e); });
    game->registerScene(1, [](engine::Engine& e) { scenes::addAdTestPanel(e); });
    installSdks();
    game->loadScene(0);
    frames(4);
    ads = AdManager::Instance.get();
    ads->adSequences = {sequence({N::AppINTERSTITIAL, N::AppREWARDED}), sequence({N::AppREWARDED}),
                        sequence({N::AppINTERSTITIAL})};
    game->loadScene(1);
    frames(1);
  }
  // False means there is no such object or it has no button; otherwise the button's own answer is
  // passed on. A test can so tell a missing button from a handler that did nothing.
  bool click(const char* name) {
    engine::Object* o = game->find(name);
    if (!o || !o->get<engine::Button>()) return false;
    return o->get<engine::Button>()->click();
  }

  // Stays valid across scene loads because the controller survives them. The test that destroys
  // the controller must not use it afterwards.
  AdManager* ads = nullptr;
};

TEST_F(AdsTestPanel, HasTwelveButtonsNamedAfterTheirHandlers) {
  const char* names[] = {"ShowBannerTop", "HideBanner", "ShowAd1", "ShowAd2", "ShowAd3", "ShowAd4",
                         "ShowAd5",       "ShowAd6",    "ShowAd7", "ShowAd8", "Reload",  "load"};
  engine::Object* panel = game->find("AdTestPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->get<Testing>(), nullptr);
  EXPECT_EQ(panel->childCount(), 12u);
  for (const char* name : names) {
    engine::Object* child = panel->findChild(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_NE(child->get<engine::Button>(), nullptr) << name;
  }
}

TEST_F(AdsTestPanel, SequenceButtonsRequestTheirSequence) {
  struct Case {
    const char* button;
    const char* shown;
    int currentSeqNum;
  };
  // ShowAd3 asks for index 2, one less than its number. It comes first because the current index
  // is already 0, so starting with ShowAd1 could not show a change.
  for (const Case& c : {Case{"ShowAd3", "interstitial", 2}, Case{"ShowAd1", "interstitial", 0},
                        Case{"ShowAd2", "rewarded", 1}}) {
    EXPECT_EQ(showsDuring([&] { EXPECT_TRUE(click(c.button)); }), c.shown) << c.button;
    EXPECT_EQ(ads->currentSeqNum, c.currentSeqNum) << c.button;
    run(3);
  }
}

TEST_F(AdsTestPanel, ButtonsBeyondTheConfiguredSequencesChangeNothing) {
  logs.clear();
  // Three sequences are configured, indexes 0 to 2, so ShowAd4 with index 3 is the first beyond
  // the end.
  for (const char* button : {"ShowAd4", "ShowAd5", "ShowAd6", "ShowAd7", "ShowAd8"}) {
    EXPECT_EQ(showsDuring([&] { click(button); }), "nothing") << button;
    EXPECT_EQ(ads->currentSeqNum, 0) << button;
  }
  // The log was cleared at the start, so this rules out lines of every level, not only errors.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AdsTestPanel, BannerButtons) {
  click("ShowBannerTop");
  ASSERT_NE(mediation().banner(ads->AppBannerID), nullptr);
  EXPECT_TRUE(mediation().banner(ads->AppBannerID)->shown);
  // Hiding keeps the banner: it is still found under its id, and just its shown flag changes.
  click("HideBanner");
  EXPECT_FALSE(mediation().banner(ads->AppBannerID)->shown);
}

TEST_F(AdsTestPanel, ReloadRunsTheBootSceneAgainAndTheControllerKeepsItsCounters) {
  click("ShowAd1");
  run(3);
  // Reload runs scene 0, which adds another controller. That copy has to remove itself and leave
  // the first with its count of 1.
  click("Reload");
  frames(2);
  EXPECT_EQ(game->activeScene(), 0);
  EXPECT_EQ(AdManager::Instance.get(), ads);
  EXPECT_EQ(game->findAll<AdManager>().size(), 1u);
  EXPECT_EQ(ads->adSequences[0].count, 1);
  // Scene 0 has no panel, so the "load" button exists only after going back to scene 1.
  game->loadScene(1);
  frames(1);
  click("load");
  frames(1);
  EXPECT_EQ(game->activeScene(), 1);
  EXPECT_EQ(AdManager::Instance.get(), ads);
}

TEST_F(AdsTestPanel, WithoutAControllerTheHandlersDoNothing) {
  game->destroy(ads->object());
  frames(1);
  ASSERT_EQ(AdManager::Instance.get(), nullptr);
  // The click itself succeeds; it is the handler that finds no controller and logs a line. Two
  // clicks give the two lines counted below.
  EXPECT_TRUE(click("ShowAd1"));
  EXPECT_TRUE(click("HideBanner"));
  frames(1);
  EXPECT_EQ(logs.errors(), 0u);
  EXPECT_EQ(logs.count("Testing: there is no advertising controller"), 2u);
}

TEST_F(AdsTestPanel, PanelIsOffByDefault) { EXPECT_FALSE(scenes::adTestPanelEnabled()); }

}  // namespace
