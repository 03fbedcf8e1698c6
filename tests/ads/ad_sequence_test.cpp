// The sequence algorithm of the advertising controller, over the simulated SDKs: the skip
// of the first request, the advance before the show, offline requests, EMPTY steps, the
// failover rules and the range checks.

#include "ads/ad_sequence.h"

#include <gtest/gtest.h>

#include "ads/ad_network.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using ads_test::AdsTest;
using N = AdNetwork;

// Reading IsFirst clears the flag, so only the first call returns true. A caller must therefore
// not read it just to look. Count with an argument sets the position, and without one returns it.
TEST(AdsSequenceRecord, IsFirstIsReadOnce) {
  AdSequence s;
  EXPECT_TRUE(s.IsFirst());
  EXPECT_FALSE(s.IsFirst());
  EXPECT_FALSE(s.isFirst);
  s.Count(2);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s.count, 2);
}

TEST(AdsSequenceRecord, NetworkNamesAndValues) {
  struct Case {
    AdNetwork network;
    int value;
    const char* name;
  };
  for (const Case& c :
       {Case{N::EMPTY, -1, "EMPTY"}, Case{N::NOVAADS, 0, "NOVAADS"},
        Case{N::NOVAADSREWARDEDVIDEO, 1, "NOVAADSREWARDEDVIDEO"},
        Case{N::AppINTERSTITIAL, 2, "AppINTERSTITIAL"}, Case{N::AppREWARDED, 3, "AppREWARDED"}}) {
    // Checks the numbers as well as the names, with EMPTY below zero and the real formats counting
    // from 0.
    EXPECT_EQ(static_cast<int32_t>(c.network), c.value);
    EXPECT_EQ(adNetworkName(c.network), c.name);
    EXPECT_EQ(parseAdNetwork(c.name), c.network);
  }
  // A value that has no name is written as its number, so a log line still shows what it was.
  EXPECT_EQ(adNetworkName(static_cast<AdNetwork>(7)), "7");
  // Names must match in upper and lower case, and an unknown or empty name gives no value instead
  // of falling back to EMPTY.
  EXPECT_EQ(parseAdNetwork("appinterstitial"), std::nullopt);
  EXPECT_EQ(parseAdNetwork(""), std::nullopt);
}

class AdsSequence : public AdsTest {
 protected:
  /// Waits for shown adverts to close and the next ones to load.
  void settle() { run(3); }
};

TEST_F(AdsSequence, FiveRequestsSkipTheFirstThenCycle) {
  AdManager& ads = startAds();
  // The first request is skipped and only clears isFirst. Each later one moves count on and shows
  // the format at the old position: 0 to 1 interstitial, 1 to 2 video, 2 to 0 rewarded, 0 to 1
  // interstitial.
  ads.adSequences = {
      sequence({N::AppINTERSTITIAL, N::NOVAADS, N::AppREWARDED}, N::EMPTY, /*skipFirst=*/true)};
  // The video placement is loaded beforehand, so its show succeeds too.
  ads.ShowNovaAds("video");
  settle();
  ASSERT_TRUE(video().isLoaded("video"));
  // Drops the lines of the preparatory video request, so the counts below cover just the five
  // requests.
  logs.clear();

  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    shown.push_back(request(ads, 0));
    settle();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"nothing", "interstitial", "video:video", "rewarded",
                                             "interstitial"}));
  // Four lines for five requests: the skipped one logs no counter. The value logged is the
  // position after the advance.
  EXPECT_EQ(counterLines(), (std::vector<std::string>{"1", "2", "0", "1"}));
  EXPECT_EQ(logs.count("AppINTERSTITIAL"), 2u);
  EXPECT_EQ(logs.count("NOVAADS"), 1u);
  EXPECT_EQ(logs.count("AppREWARDED"), 1u);
  EXPECT_EQ(ads.adSequences[0].count, 1);
}

TEST_F(AdsSequence, CounterLineComesBeforeTheFormatName) {
  AdManager& ads = startAds();
  ads.adSequences = {sequence({N::AppINTERSTITIAL, N::AppREWARDED})};
  logs.clear();
  // The advance is stored and logged before the show begins, so the position has moved on even if
  // the show then fails.
  ads.ShowSequence(0);
  const auto texts = logs.texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "1");
  EXPECT_EQ(texts[1], "AppINTERSTITIAL");
}

TEST_F(AdsSequence, StartingValuesDecideWhetherTheFirstRequestIsSkipped) {
  struct Case {
    const char* what;
    bool skipFirst;
    bool isFirst;
    const char* first;
    bool isFirstAfter;  // read (and so cleared) only when skipFirst is set
    const char* second;
  };
  // In the first row isFirst stays true because it is not consulted when skipFirst is false. In
  // the second it is already used up, so nothing is skipped despite skipFirst.
  for (const Case& c :
       {Case{"skipFirst false", false, true, "interstitial", true, "rewarded"},
        Case{"isFirst false in the configuration", true, false, "interstitial", false, "rewarded"},
        Case{"both set", true, true, "nothing", false, "interstitial"}}) {
    restart();
    AdManager& ads = startAds();
    AdSequence s = sequence({N::AppINTERSTITIAL, N::AppREWARDED}, N::EMPTY, c.skipFirst);
    s.isFirst = c.isFirst;
    ads.adSequences = {s};
    EXPECT_EQ(request(ads, 0), c.first) << c.what;
    EXPECT_EQ(ads.adSequences[0].isFirst, c.isFirstAfter) << c.what;
    EXPECT_EQ(request(ads, 0), c.second) << c.what;
  }
}

TEST_F(AdsSequence, OfflineRequestChangesNothing) {
  AdManager& ads = startAds();
  ads.adSequences = {sequence({N::AppINTERSTITIAL, N::AppREWARDED}, N::NOVAADS, true),
                     sequence({N::AppREWARDED}, N::EMPTY, false)};
  // Makes 1 the current sequence, so the offline request for sequence 0 would be noticed if it
  // changed currentSeqNum.
  ads.ShowSequence(1);
  settle();
  ASSERT_EQ(ads.currentSeqNum, 1);

  engine::setReachability(*game, engine::Reachability::NotReachable);
  logs.clear();
  // Whole call totals are compared, so even a readiness check made while offline would fail the
  // test.
  const size_t mediationCalls = mediation().calls().calls().size();
  const size_t videoCalls = video().calls().calls().size();
  EXPECT_EQ(request(ads, 0), "nothing");
  EXPECT_EQ(ads.currentSeqNum, 1);
  EXPECT_TRUE(ads.adSequences[0].isFirst);
  EXPECT_EQ(ads.adSequences[0].count, 0);
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_EQ(mediation().calls().calls().size(), mediationCalls);
  EXPECT_EQ(video().calls().calls().size(), videoCalls);

  // Online again, the requests run as if the offline one had never been made.
  engine::setReachability(*game, engine::Reachability::CarrierData);
  // The skip is still due, since the offline request did not use it up. A skipped request does
  // make its sequence the current one.
  EXPECT_EQ(request(ads, 0), "nothing");
  EXPECT_EQ(ads.currentSeqNum, 0);
  EXPECT_EQ(request(ads, 0), "interstitial");
}

TEST_F(AdsSequence, EmptyStepShowsNothingButAdvances) {
  AdManager& ads = startAds();
  // The failover is set to the video on purpose: if EMPTY counted as a failed show, a video would
  // appear.
  ads.adSequences = {sequence({N::EMPTY, N::AppINTERSTITIAL}, N::NOVAADS)};
  logs.clear();
  EXPECT_EQ(request(ads, 0), "nothing");  // and no failover to the video
  EXPECT_EQ(ads.adSequences[0].count, 1);
  EXPECT_EQ(counterLines(), std::vector<std::string>{"1"});
  EXPECT_TRUE(logs.contains("EMPTY"));
  EXPECT_EQ(request(ads, 0), "interstitial");
}

TEST_F(AdsSequence, FailoverRules) {
  struct Case {
    const char* what;
    AdNetwork failOver;
    const char* shown;
    size_t interstitialChecks;  // readiness checks of the interstitial in the request
    size_t rewardedChecks;
  };
  // A failover is tried once, and only if it is neither EMPTY nor the format that has just failed.
  // If it is not ready either, the request ends without an advert.
  const Case cases[] = {
      {"failover EMPTY shows nothing", N::EMPTY, "nothing", 1, 0},
      {"failover equal to the format is not tried again", N::AppINTERSTITIAL, "nothing", 1, 0},
      {"failover not ready either: nothing more", N::AppREWARDED, "nothing", 1, 1},
      {"failover to the video network", N::NOVAADS, "video:video", 1, 0},
  };
  for (const Case& c : cases) {
    restart();
    // With a fill rate of 0 neither mediation format is ever ready, so every request below depends
    // on its failover.
    AdManager& ads = startAds([](engine::SimulatedAdsConfig& config) {
      config.mediation.interstitial.fillRate = 0;
      config.mediation.rewarded.fillRate = 0;
    });
    ads.adSequences = {sequence({N::AppINTERSTITIAL}, c.failOver)};
    logs.clear();
    // Readiness checks made during the start are subtracted, leaving those of the one request.
    const size_t interChecks = mediation().calls().count("isInterstitialReady");
    const size_t rewChecks = mediation().calls().count("isRewardedAdReady");
    EXPECT_EQ(request(ads, 0), c.shown) << c.what;
    EXPECT_EQ(mediation().calls().count("isInterstitialReady") - interChecks, c.interstitialChecks)
        << c.what;
    EXPECT_EQ(mediation().calls().count("isRewardedAdReady") - rewChecks, c.rewardedChecks)
        << c.what;
    EXPECT_EQ(logs.count("Interstitial is not ready yet."), c.interstitialChecks) << c.what;
    EXPECT_EQ(logs.count("Rewarded is not ready yet."), c.rewardedChecks) << c.what;
  }
}

// An error raised during a show is logged and treated as a show that took place, so the failover
// is not tried.
TEST_F(AdsSequence, ErrorInsideAShowCountsAsHandled) {
  AdManager& ads = startAds();
  ads.adSequences = {sequence({N::AppINTERSTITIAL}, N::NOVAADS)};
  // The mediation SDK disappears: its show raises an error inside the controller.
  game->removeService(mediation());
  testing_support::expectErrorLine(
      "AdManager (AdManager) showAdNetwork: no mediation SDK is installed");
  EXPECT_EQ(request(ads, 0), "nothing");  // no failover to the video
  // A sequence with one format wraps from 0 back to 0. The counter line "0" is what proves that
  // the advance happened before the error.
  EXPECT_EQ(ads.adSequences[0].count, 0);
  EXPECT_EQ(counterLines(), std::vector<std::string>{"0"});
  game->addService(mediation());
}

TEST_F(AdsSequence, RangeChecks) {
  struct Case {
    int id;
    int currentSeqNum;  // after the request; 1 means unchanged
  };
  // With three sequences the valid numbers are 0 to 2, so 3 and -1 lie just outside. A rejected
  // request leaves the current sequence at 1.
  for (const Case& c : {Case{3, 1}, Case{-1, 1}, Case{100, 1}, Case{2, 2}, Case{0, 0}}) {
    restart();
    AdManager& ads = startAds();
    ads.adSequences = {sequence({N::AppINTERSTITIAL}), sequence({N::AppINTERSTITIAL}),
                       sequence({N::AppREWARDED})};
    ads.ShowSequence(1);
    run(3);
    logs.clear();
    // A copy, to show that a request moves no count but that of the sequence it names.
    const std::vector<AdSequence> before = ads.adSequences;
    request(ads, c.id);
    EXPECT_EQ(ads.currentSeqNum, c.currentSeqNum) << "sequence " << c.id;
    const bool accepted = c.id >= 0 && c.id < 3;
    // An accepted request logs its counter and format, while a rejected one is silent.
    EXPECT_EQ(logs.lines().empty(), !accepted) << "sequence " << c.id;
    for (size_t i = 0; i < before.size(); ++i) {
      if (static_cast<int>(i) == c.id) continue;
      EXPECT_EQ(ads.adSequences[i].count, before[i].count) << "sequence " << c.id;
    }
  }
}

TEST_F(AdsSequence, SequenceThatCanNeverShowStaysUnchanged) {
  AdManager& ads = startAds();
  AdSequence outside = sequence({N::AppINTERSTITIAL, N::AppREWARDED}, N::NOVAADS, true);
  // Two formats allow positions 0 and 1, so 2 points past the end. The other sequence has no
  // formats at all.
  outside.count = 2;
  ads.adSequences = {sequence({}, N::NOVAADS, true), outside};
  logs.clear();
  // Each sequence is asked for twice, in turn, so that a skip used up by the first request would
  // show in the second. Only currentSeqNum follows the requests; flags, counts and log stay as
  // they were, and the failover to the video is not used.
  for (int id : {0, 1, 0, 1}) {
    EXPECT_EQ(request(ads, id), "nothing");
    EXPECT_EQ(ads.currentSeqNum, id);
  }
  EXPECT_TRUE(ads.adSequences[0].isFirst);
  EXPECT_TRUE(ads.adSequences[1].isFirst);
  EXPECT_EQ(ads.adSequences[1].count, 2);
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AdsSequence, ShippedSequencesCoverTheGamesMoments) {
  // Checks the sequences that the controller loaded itself; the other controller tests in this
  // file replace them with their own.
  AdManager& ads = startAds();
  ASSERT_GE(ads.adSequences.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const AdSequence& s = ads.adSequences[i];
    EXPECT_FALSE(s.adSequence.empty()) << "sequence " << i;
    // A start position outside the list would mean a sequence that can never show an advert, so
    // each count must point at one of its formats.
    EXPECT_GE(s.count, 0) << "sequence " << i;
    EXPECT_LT(s.count, static_cast<int>(s.adSequence.size())) << "sequence " << i;
  }
}

}  // namespace
