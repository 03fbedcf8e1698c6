// The mediation SDK's interstitial and rewarded formats: set-up once, the back-off of
// failed loads in scaled time and its reset, the reloads after a closed advert or a display
// failure, and a show before the SDK has initialised.

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using ads_test::kFrame;
using N = AdNetwork;

class AdsMediation : public AdsTest {
 protected:
  /// Scaled times between consecutive interstitial loads. With instant loads a failure is
  /// reported in the frame after its load, so each gap is the retry delay plus one frame.
  std::vector<double> interstitialRetryDelays(size_t from = 0) {
    // The result has one entry fewer than the loads from index "from" onwards, and is empty if
    // there is only one. Eight loads give seven delays.
    const auto loads = mediation().calls().named("loadInterstitial");
    std::vector<double> gaps;
    for (size_t i = from + 1; i < loads.size(); ++i)
      gaps.push_back(loads[i].gameTime - loads[i - 1].gameTime - kFrame);
    return gaps;
  }
};

TEST_F(AdsMediation, RetryDelayTable) {
  // The delay doubles with each failure, from 2 s up to 64 s at the sixth, and stays there. The
  // entry for 50 checks that a long run of failures does not overflow.
  const std::pair<int, float> table[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                         {5, 32}, {6, 64}, {7, 64}, {50, 64}};
  for (const auto& [n, seconds] : table) EXPECT_EQ(AdManager::retryDelay(n), seconds) << n;
}

TEST_F(AdsMediation, SevenFailedLoadsBackOffUpToSixtyFourSeconds) {
  // A fill rate of 0 makes every interstitial load fail, and leaves the rewarded format untouched.
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.interstitial.fillRate = 0; });
  // Seven delays need eight loads. The waits add up to 190 s, and the last second leaves room for
  // the frames in which failures are reported.
  run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  const std::vector<double> delays = interstitialRetryDelays();
  // The range taken below needs seven entries, so the test must stop here if there are fewer.
  ASSERT_GE(delays.size(), 7u);
  EXPECT_EQ(std::vector<double>(delays.begin(), delays.begin() + 7),
            (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_GE(ads.retryInterstitialAttempt, 7);
  EXPECT_EQ(ads.retryRewardedAttempt, 0);  // the rewarded format loaded at once
}

TEST_F(AdsMediation, ASuccessfulLoadResetsTheBackOff) {
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.interstitial.fillRate = 0; });
  // The loads fail at the start, after 2 s and after 4 s more, which makes three attempts within 7
  // s.
  run(7);  // three failures: the next load waits 8 s
  ASSERT_EQ(ads.retryInterstitialAttempt, 3);
  // Changes the running SDK's configuration. The retry already waiting picks it up, falls due
  // within the next 9 s and succeeds, which sets the counter to 0.
  mediation().config().interstitial.fillRate = 1;
  run(9);
  ASSERT_EQ(ads.retryInterstitialAttempt, 0);
  ASSERT_TRUE(mediation().isInterstitialReady(ads.AppInterstitialID));

  // Show it; closing it requests the next load, which fails and waits 2 s again.
  mediation().config().interstitial.fillRate = 0;
  ads.adSequences = {sequence({N::AppINTERSTITIAL})};
  // Taken before the show, so index before - 1 is the load that succeeded. Measured from there,
  // gap 0 runs to the load made on closing, and gap 1 is the first retry after it.
  const size_t before = mediation().calls().count("loadInterstitial");
  ads.ShowSequence(0);
  // Time for the advert to close, the 2 s wait and a margin of one second.
  run(1.5 + 2 + 1);
  EXPECT_EQ(interstitialRetryDelays(before - 1).at(1), 2.0);
  // The load made on closing and its retry have both failed. Without the reset the count would
  // have gone on from 3.
  EXPECT_EQ(ads.retryInterstitialAttempt, 2);
}

TEST_F(AdsMediation, RewardedCounterIsIndependent) {
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.rewarded.fillRate = 0; });
  // Covers the failures at the start, after 2 s and after 4 s more. The gap between the second and
  // third loads is therefore the 4 s delay.
  run(2 + 4 + 1);
  EXPECT_EQ(ads.retryRewardedAttempt, 3);
  EXPECT_EQ(ads.retryInterstitialAttempt, 0);
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 1u);
  const auto loads = mediation().calls().named("loadRewardedAd");
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[2].gameTime - loads[1].gameTime - kFrame, 4.0);
}

TEST_F(AdsMediation, RetriesStandStillAtTimeScaleZero) {
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.interstitial.fillRate = 0; });
  // The first load has already failed during the start, so a retry is pending when time stops.
  ASSERT_EQ(ads.retryInterstitialAttempt, 1);
  game->setTimeScale(0);  // a pause or fail panel
  // At normal speed 120 s would be enough for several retries. None happens, because the delay
  // counts scaled time.
  run(120);
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 1u);
  game->setTimeScale(1);
  // The pending retry was kept, not lost: once time moves again it fires within its 2 s.
  run(2);
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 2u);
}

TEST_F(AdsMediation, LoadFailingOfflineSchedulesNothing) {
  AdManager& ads = startAds([](engine::SimulatedAdsConfig& c) {
    // A load that takes 1 s is still under way when the network goes down below, so its failure
    // arrives offline.
    c.mediation.interstitial.loadSeconds = 1;
    c.mediation.initialiseSeconds = 0;
  });
  engine::setReachability(*game, engine::Reachability::NotReachable);
  run(200);
  // A failure while offline neither counts as an attempt nor leaves a retry waiting, even after
  // 200 s.
  EXPECT_EQ(ads.retryInterstitialAttempt, 0);
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 1u);
  EXPECT_FALSE(ads.isInvoking("LoadInterstitial"));
}

TEST_F(AdsMediation, ShowBeforeTheSdkHasInitialisedSetsTheFormatUpOnce) {
  AdManager& ads =
      startAds([](engine::SimulatedAdsConfig& c) { c.mediation.initialiseSeconds = 5; });
  ASSERT_FALSE(mediation().initialized());
  ads.adSequences = {sequence({N::AppINTERSTITIAL})};
  logs.clear();
  // Returns false as nothing is loaded, but the call still subscribes the handlers and requests
  // the first load.
  EXPECT_FALSE(ads.ShowAppInterstitial());
  EXPECT_TRUE(ads.initFB_Interstitial);
  EXPECT_TRUE(logs.contains("Interstitial is not ready yet."));
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 1u);
  EXPECT_EQ(mediation().interstitial.loaded.countFor(ads), 1u);
  EXPECT_EQ(mediation().interstitial.hidden.countFor(ads), 1u);

  run(1);  // the early load failed (not initialised) and waits 2 s
  while (!mediation().initialized()) frames(1);
  frames(1);
  // Still a single subscription after the SDK-initialised handler has run. A second one would make
  // the controller handle each event twice.
  EXPECT_EQ(mediation().interstitial.loaded.countFor(ads), 1u);
  EXPECT_EQ(mediation().interstitial.displayFailed.countFor(ads), 1u);
  EXPECT_EQ(mediation().rewarded.loaded.countFor(ads), 1u);  // set up by the handler
  EXPECT_EQ(mediation().calls().count("loadRewardedAd"), 1u);
  // The first retry comes 2 s after the early failure. The next would wait 4 s more, which is
  // later than the 5 s at which the SDK is ready.
  EXPECT_EQ(mediation().calls().count("loadInterstitial"), 2u);  // only the retries
}

TEST_F(AdsMediation, ClosingAnAdvertRequestsTheNextAtOnce) {
  struct Case {
    AdNetwork format;
    const char* loadCall;
  };
  for (const Case& c :
       {Case{N::AppINTERSTITIAL, "loadInterstitial"}, Case{N::AppREWARDED, "loadRewardedAd"}}) {
    restart();
    AdManager& ads = startAds([](engine::SimulatedAdsConfig& config) {
      config.mediation.interstitial.advertSeconds = 2;
      config.mediation.rewarded.advertSeconds = 2;
    });
    ads.adSequences = {sequence({c.format})};
    ads.ShowSequence(0);
    // Counted after the show, so a later rise can come only from the advert closing.
    const size_t loads = mediation().calls().count(c.loadCall);
    // Stops one frame short of the advert's 2 s: it is still on screen and no load has been
    // requested yet.
    run(1.75);
    EXPECT_EQ(mediation().calls().count(c.loadCall), loads) << c.loadCall;
    EXPECT_TRUE(mediation().showingFullscreen());
    frames(1);  // the advert closes after 2 s
    EXPECT_FALSE(mediation().showingFullscreen());
    EXPECT_EQ(mediation().calls().count(c.loadCall), loads + 1) << c.loadCall;
  }
}

TEST_F(AdsMediation, DisplayFailureRequestsALoadAtOnceWhenOnline) {
  for (bool online : {true, false}) {
    restart();
    AdManager& ads = startAds(
        [](engine::SimulatedAdsConfig& c) { c.mediation.interstitial.displayFailureRate = 1; });
    ads.adSequences = {sequence({N::AppINTERSTITIAL})};
    ads.ShowSequence(0);
    // The network may drop only after the request, because an offline request would show nothing
    // and no display failure would follow.
    if (!online) engine::setReachability(*game, engine::Reachability::NotReachable);
    const size_t loads = mediation().calls().count("loadInterstitial");
    // The display failure is reported in the frame after the show.
    frames(1);
    EXPECT_EQ(mediation().calls().count("loadInterstitial"), loads + (online ? 1 : 0)) << online;
    engine::setReachability(*game, engine::Reachability::LocalAreaNetwork);
  }
}

// Starts at time scale 0, as on a pause panel. Neither showing nor closing an advert may set it
// back to 1.
TEST_F(AdsMediation, MediationFormatsLeaveTheTimeScaleAlone) {
  AdManager& ads = startAds();
  ads.adSequences = {sequence({N::AppINTERSTITIAL, N::AppREWARDED})};
  game->setTimeScale(0);
  ads.ShowSequence(0);
  run(3);
  ads.ShowSequence(0);
  run(3);
  EXPECT_EQ(game->timeScale(), 0.0f);
  // Shows that the second request really reached the rewarded advert, so the interstitial had
  // closed although scaled time stood still.
  EXPECT_EQ(mediation().calls().count("showRewardedAd"), 1u);
}

}  // namespace
