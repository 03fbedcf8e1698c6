// The mediation SDK's banner: created once at the top left with a transparent background,
// shown only while the network is reachable, hidden always.

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using ads_test::AdsTest;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AdsBanner : public AdsTest {};

TEST_F(AdsBanner, CreatedOnceTopLeftTransparent) {
  // With 10 s of initialisation the SDK is not ready when the test begins, so the first
  // ShowFB_Banner has to create the banner itself. The default start would already have created it
  // through the SDK-initialised handler.
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.initialiseSeconds = 10; });
  ASSERT_FALSE(ads.initFB_Banner);
  ads.ShowFB_Banner();
  ads.HideFB_Banner();
  ads.ShowFB_Banner();
  run(11);  // the SDK-initialised handler does not create it again
  EXPECT_TRUE(ads.initFB_Banner);
  EXPECT_EQ(mediation().calls().count("createBanner"), 1u);
  EXPECT_EQ(mediation().calls().count("setBannerBackgroundColor"), 1u);
  // Both shows reach the SDK, while creation and background colour, counted above, happen only
  // with the first.
  EXPECT_EQ(mediation().calls().count("showBanner"), 2u);
  const auto* banner = mediation().banner(ads.AppBannerID);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, engine::BannerPosition::TopLeft);
  EXPECT_EQ(banner->background, (engine::Color{0, 0, 0, 0}));
  EXPECT_TRUE(banner->shown);
}

TEST_F(AdsBanner, SdkInitialisedHandlerCreatesButDoesNotShow) {
  // The default configuration has the SDK initialised by the time startAds returns, so the handler
  // has already run and no further frames are needed.
  AdManager& ads = startAds();
  EXPECT_TRUE(ads.initFB_Banner);
  ASSERT_NE(mediation().banner(ads.AppBannerID), nullptr);
  EXPECT_FALSE(mediation().banner(ads.AppBannerID)->shown);
}

TEST_F(AdsBanner, OnWhileOfflineDoesNothing) {
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.initialiseSeconds = 10; });
  // The network goes down after the start but before the SDK is ready, so neither the handler nor
  // the show has created a banner yet.
  engine::setReachability(*game, engine::Reachability::NotReachable);
  ads.ShowFB_Banner();
  EXPECT_FALSE(ads.initFB_Banner);
  EXPECT_EQ(mediation().calls().count("createBanner"), 0u);
  EXPECT_EQ(mediation().calls().count("showBanner"), 0u);
}

TEST_F(AdsBanner, OffIsAlwaysPassedToTheSdk) {
  struct Case {
    const char* what;
    engine::Reachability network;
    bool created;
  };
  for (const Case& c : {Case{"offline, never created", engine::Reachability::NotReachable, false},
                        Case{"online, never created", engine::Reachability::CarrierData, false},
                        Case{"offline after showing", engine::Reachability::NotReachable, true}}) {
    // Each case needs fresh call records, because exactly one hideBanner call is expected below.
    restart();
    AdManager& ads = startAds(
        [](engine::SimulatedAdsConfig& config) { config.mediation.initialiseSeconds = 10; });
    // The show must come before the network changes, since an offline show creates nothing.
    if (c.created) ads.ShowFB_Banner();
    engine::setReachability(*game, c.network);
    ads.HideFB_Banner();
    const auto hides = mediation().calls().named("hideBanner");
    ASSERT_EQ(hides.size(), 1u) << c.what;
    EXPECT_EQ(hides[0].argument, ads.AppBannerID) << c.what;
    // The SDK has a banner record to look at only in the case that created one.
    if (c.created) {
      EXPECT_FALSE(mediation().banner(ads.AppBannerID)->shown) << c.what;
    }
    // Puts the network back so that the next pass does not begin offline.
    engine::setReachability(*game, engine::Reachability::LocalAreaNetwork);
  }
}

TEST_F(AdsBanner, ErrorsOfBannerOnAreDropped) {
  AdManager& ads = startAds();
  // Without the service, both banner calls raise an error inside the controller. Banner-on logs it
  // and returns, while banner-off lets it reach the caller.
  game->removeService(mediation());
  // Logged with the controller's name, and no further.
  testing_support::expectErrorLine(
      "AdManager (AdManager) ShowFB_Banner: no mediation SDK is installed");
  ads.ShowFB_Banner();                                    // must not throw
  EXPECT_THROW(ads.HideFB_Banner(), std::runtime_error);  // banner-off passes errors on
  game->addService(mediation());
}

}  // namespace
