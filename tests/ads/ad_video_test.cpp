// The video-ad network's two placements: the first request loads and shows in one call,
// a show without a loaded video is only logged, an unsupported device falls over to the
// failover, and a video pauses the game until it completes.

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using N = AdNetwork;

class AdsVideo : public AdsTest {};

TEST_F(AdsVideo, FirstRequestLoadsAndShowsInOneCallWithoutFailover) {
  AdManager& ads = startAds([](engine::SimulatedAdsConfig& c) { c.video.videos.loadSeconds = 1; });
  for (auto [format, placement] :
       {std::pair{N::NOVAADS, "video"}, std::pair{N::NOVAADSREWARDEDVIDEO, "rewardedVideo"}}) {
    ads.adSequences = {sequence({format}, N::AppINTERSTITIAL)};
    logs.clear();
    const size_t loads = video().calls().count("load");
    EXPECT_EQ(request(ads, 0), std::string("video:") + placement);  // no interstitial failover
    EXPECT_EQ(video().calls().count("load"), loads + 1);
    EXPECT_EQ(video().calls().named("load").back().argument, placement);
    frames(1);
    EXPECT_TRUE(logs.contains(std::string("OnNovaAdsShowFailure: [NOT_READY:") + placement + "] "));
    EXPECT_EQ(game->timeScale(), 1.0f);  // a show failure leaves the time scale alone
    EXPECT_EQ(mediation().calls().count("showInterstitial"), 0u);
    run(1);
    EXPECT_TRUE(logs.contains(std::string("Load Success: ") + placement));
  }
  EXPECT_TRUE(ads.LoadNova_Interstitial);
  EXPECT_TRUE(ads.LoadNova_Rewarded);
}

TEST_F(AdsVideo, OnlyTheFirstShowOfAFormatRequestsALoad) {
  AdManager& ads = startAds();
  ads.ShowNovaAds("video");
  run(1);
  const size_t loads = video().calls().count("load");
  ads.ShowNovaAds("video");  // shows the loaded video; its completion requests the next load
  EXPECT_EQ(video().calls().count("load"), loads);
  run(2);
  EXPECT_EQ(video().calls().count("load"), loads + 1);
}

TEST_F(AdsVideo, UnsupportedDeviceRequestsOneLoadAndFallsOver) {
  AdManager& ads = startAds([](engine::SimulatedAdsConfig& c) { c.video.supported = false; });
  EXPECT_EQ(video().calls().count("initialize"), 0u);  // start-up left it alone
  ads.adSequences = {sequence({N::NOVAADS}, N::AppINTERSTITIAL)};
  EXPECT_EQ(request(ads, 0), "interstitial");
  EXPECT_EQ(video().calls().count("load"), 1u);
  EXPECT_EQ(video().calls().count("show"), 0u);
  run(3);
  EXPECT_EQ(request(ads, 0), "interstitial");
  EXPECT_EQ(video().calls().count("load"), 1u);  // only the first request of the format loads
  EXPECT_FALSE(ads.ShowNovaRewardedVideo("rewardedVideo"));
  EXPECT_EQ(video().calls().count("load"), 2u);
}

TEST_F(AdsVideo, VideoEndSetsTimeScaleOneEvenAfterAPause) {
  struct Case {
    const char* what;
    double skipRate;
    const char* state;
  };
  for (const Case& c : {Case{"watched", 0, "COMPLETED"}, Case{"skipped", 1, "SKIPPED"}}) {
    restart();
    AdManager& ads = startAds([&](engine::SimulatedAdsConfig& config) {
      config.video.videos.advertSeconds = 4;
      config.video.skipRate = c.skipRate;
      config.video.skipSeconds = 2;
    });
    ads.adSequences = {sequence({N::NOVAADS})};
    ads.ShowSequence(0);  // requests the first load; this show fails
    run(1);
    ASSERT_TRUE(video().isLoaded("video")) << c.what;
    game->setTimeScale(0);  // the pause panel opened before the request
    logs.clear();
    ads.ShowSequence(0);
    frames(1);
    EXPECT_TRUE(logs.contains("OnNovaAdsShowStart: video")) << c.what;
    EXPECT_EQ(game->timeScale(), 0.0f) << c.what;
    const size_t loads = video().calls().count("load");
    run(5);
    EXPECT_TRUE(logs.contains(std::string("OnNovaAdsShowComplete ") + c.state)) << c.what;
    EXPECT_EQ(logs.count("rewared Player"), 1u) << c.what;
    EXPECT_EQ(game->timeScale(), 1.0f) << c.what;
    EXPECT_EQ(video().calls().count("load"), loads + 1) << c.what;
  }
}

TEST_F(AdsVideo, EmptyZoneShowsWithNoPlacement) {
  AdManager& ads = startAds();
  EXPECT_TRUE(ads.ShowNovaAds(""));
  ASSERT_EQ(video().calls().count("show"), 1u);
  EXPECT_EQ(video().calls().named("show")[0].argument, "");
  frames(1);
  // The network shows its default placement, which is not loaded yet.
  EXPECT_TRUE(logs.contains("OnNovaAdsShowFailure: [NOT_READY:video]"));
}

TEST_F(AdsVideo, FailedLoadIsRequestedAgainAtOnceWhileOnline) {
  AdManager& ads = startAds([](engine::SimulatedAdsConfig& c) { c.video.videos.fillRate = 0; });
  ads.ShowNovaAds("video");
  frames(1);
  EXPECT_TRUE(logs.contains("Load Failed: [NO_FILL:video] no fill"));
  EXPECT_EQ(video().calls().count("load"), 2u);
  engine::setReachability(*game, engine::Reachability::NotReachable);
  frames(5);
  EXPECT_TRUE(logs.contains("Load Failed: [NO_CONNECTION:video]"));
  const size_t loads = video().calls().count("load");
  frames(5);
  EXPECT_EQ(video().calls().count("load"), loads);
}

TEST_F(AdsVideo, InitialisationOutcomesAreLogged) {
  startAds();
  EXPECT_EQ(logs.count("Init Success"), 1u);
  restart();
  logs.clear();
  startAds([](engine::SimulatedAdsConfig& c) { c.video.initialiseSucceeds = false; });
  EXPECT_TRUE(logs.contains("Init Failed: [INTERNAL_ERROR]: initialisation was refused"));
}

TEST_F(AdsVideo, ClickIsLoggedAndChangesNothing) {
  AdManager& ads = startAds([](engine::SimulatedAdsConfig& c) {
    c.video.videos.clickRate = 1;
    c.video.videos.advertSeconds = 2;
  });
  ads.ShowNovaAds("video");
  run(1);
  ads.ShowNovaAds("video");
  run(1.25);
  EXPECT_TRUE(logs.contains("OnNovaAdsShowClick: video"));
  EXPECT_EQ(game->timeScale(), 0.0f);
}

}  // namespace
