// The simulated ad SDKs: events on the main loop, times on the real clock, seeded outcomes,
// listeners held weakly, an unsupported device, and their configuration file.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ads/simulated_ads_config.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using ads_test::AdsTest;

/// A plain listener (not an engine object) that records what it was told.
struct Recorder : engine::VideoLoadListener, engine::VideoShowListener {
  // One string for each callback in order of arrival, such as "failed video NO_FILL", so a test
  // can compare a whole sequence at once.
  std::vector<std::string> events;
  // Runs inside the load callback, after the event is recorded, so a test can call the network
  // from within its own delivery.
  std::function<void()> onLoaded;

  void OnNovaAdsAdLoaded(const std::string& p) override {
    events.push_back("loaded " + p);
    if (onLoaded) onLoaded();
  }
  void OnNovaAdsFailedToLoad(const std::string& p, engine::VideoLoadError e,
                             const std::string&) override {
    events.push_back("failed " + p + " " + std::string(engine::videoErrorName(e)));
  }
  void OnNovaAdsShowFailure(const std::string& p, engine::VideoShowError e,
                            const std::string&) override {
    events.push_back("show failed " + p + " " + std::string(engine::videoErrorName(e)));
  }
  void OnNovaAdsShowStart(const std::string& p) override { events.push_back("start " + p); }
  void OnNovaAdsShowClick(const std::string& p) override { events.push_back("click " + p); }
  void OnNovaAdsShowComplete(const std::string& p, engine::VideoShowCompletionState s) override {
    events.push_back("complete " + p + " " + std::string(engine::videoCompletionName(s)));
  }
};

/// A listener that is a component, so the network holds it weakly.
class ListenerComponent : public engine::Component, public engine::VideoShowListener {
 public:
  // Keeps only the address of the vector, which must therefore outlive the component.
  explicit ListenerComponent(std::vector<std::string>& out) : out_(&out) {}
  void OnNovaAdsShowFailure(const std::string&, engine::VideoShowError,
                            const std::string&) override {
    out_->push_back("failure");
  }
  void OnNovaAdsShowStart(const std::string&) override { out_->push_back("start"); }
  void OnNovaAdsShowClick(const std::string&) override { out_->push_back("click"); }
  void OnNovaAdsShowComplete(const std::string&, engine::VideoShowCompletionState) override {
    out_->push_back("complete");
  }

 private:
  // Belongs to the test, so what was heard can still be read after the component is destroyed.
  std::vector<std::string>* out_;
};

// Fills the listener argument of initialize(); the tests ask isInitialized() for the result
// instead.
struct NoInit : engine::VideoInitializationListener {
  void OnInitializationComplete() override {}
  void OnInitializationFailed(engine::VideoInitializationError, const std::string&) override {}
};

class AdsSimulatedSdk : public AdsTest {
 protected:
  /// Installs SDKs with `config` and an initialised video network.
  void startVideo(engine::SimulatedAdsConfig config = {}) {
    installSdks(config);
    video().initialize("game", false, &noInit);
    // One frame is enough only while the configuration gives initialisation no delay. A test of
    // slow initialisation has to install the SDKs itself, as VideoRefusals does.
    frames(1);
    ASSERT_TRUE(video().isInitialized());
  }
  NoInit noInit;
  Recorder recorder;
};

TEST_F(AdsSimulatedSdk, EventsArriveDuringAFrameNeverInsideTheCall) {
  startVideo();
  video().load("video", &recorder);
  // Even with no load delay the answer waits for a frame, so a caller is never called back before
  // its own load() has returned.
  EXPECT_TRUE(recorder.events.empty());
  // A load asked for inside a callback is answered in a later frame.
  recorder.onLoaded = [&] {
    recorder.onLoaded = nullptr;
    video().load("rewardedVideo", &recorder);
  };
  frames(1);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded video"});
  // The second load was asked for during the previous frame's delivery and is answered only now,
  // so a listener that reloads in its callback cannot keep one frame going for ever.
  frames(1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded video", "loaded rewardedVideo"}));
}

TEST_F(AdsSimulatedSdk, DelaysRunOnTheRealClockWhateverTheTimeScale) {
  engine::SimulatedAdsConfig config;
  config.video.videos.loadSeconds = 1;
  config.video.videos.advertSeconds = 2;
  startVideo(config);
  // Stops game time altogether; the delays below still run out, which they could not do if they
  // used the scaled clock.
  game->setTimeScale(0);
  video().load("video", &recorder);
  // The 1 s load is still pending after three frames and arrives on the fourth, which fits a step
  // of 0.25 s.
  frames(3);
  EXPECT_TRUE(recorder.events.empty());
  frames(1);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded video"});
  video().show("video", &recorder);
  EXPECT_TRUE(logs.contains("[Video network] showing video for 2.0 s"));
  // Seven frames are 1.75 s of the 2 s advert, so the last event is still its start; the eighth
  // frame completes it.
  frames(7);
  EXPECT_EQ(recorder.events.back(), "start video");
  frames(1);
  EXPECT_EQ(recorder.events.back(), "complete video COMPLETED");
}

TEST_F(AdsSimulatedSdk, SameSeedSameOutcomes) {
  // Runs 32 loads in a fresh engine with the given seed and returns one letter for each answer: L
  // for "loaded", F for "failed".
  auto outcomes = [&](uint64_t seed) {
    restart();
    engine::SimulatedAdsConfig config;
    config.seed = seed;
    config.video.videos.fillRate = 0.5;
    startVideo(config);
    // The recorder belongs to the fixture and outlives restart(), so the answers of the previous
    // run have to be dropped.
    recorder.events.clear();
    for (int i = 0; i < 32; ++i) {
      video().load("video", &recorder);
      frames(1);
    }
    std::string out;
    for (const auto& e : recorder.events) out += e[0] == 'l' ? 'L' : 'F';
    return out;
  };
  const std::string first = outcomes(7);
  // A length of 32 shows that each load had exactly one answer; finding both letters shows that
  // the half fill rate really mixes outcomes, so the comparisons below mean something.
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_EQ(outcomes(7), first);
  EXPECT_NE(outcomes(8), first);
}

TEST_F(AdsSimulatedSdk, DestroyedComponentListenerHearsNothing) {
  engine::SimulatedAdsConfig config;
  // Leaves several frames between start and completion, in which the listener can be destroyed.
  config.video.videos.advertSeconds = 1;
  startVideo(config);
  video().load("video", &recorder);
  frames(1);
  std::vector<std::string> heard;
  auto& listener = game->createObject("Listener").add<ListenerComponent>(heard);
  video().show("video", &listener);
  frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"start"});
  game->destroy(listener.object());  // gone at the end of this frame, before the video ends
  frames(8);
  EXPECT_EQ(heard, std::vector<std::string>{"start"});
  // The advert still runs to its end without a listener, so the network is free to show the next
  // one.
  EXPECT_FALSE(video().showing());
}

TEST_F(AdsSimulatedSdk, UnsupportedNetworkAnswersNothing) {
  engine::SimulatedAdsConfig config;
  config.video.supported = false;
  installSdks(config);
  video().initialize("game", false, &noInit);
  video().load("video", &recorder);
  video().show(std::nullopt, &recorder);
  frames(4);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(video().isInitialized());
  // The initialise, load and show calls are recorded although none of them has any effect.
  EXPECT_EQ(video().calls().calls().size(), 3u);
  // Three calls give a single line: the lack of support is reported once, not for each call.
  EXPECT_EQ(logs.count("[Video network] not supported on this device"), 1u);
}

TEST_F(AdsSimulatedSdk, VideoOutcomes) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; each changes only the
    // configuration it is given.
    void (*setUp)(engine::SimulatedVideoConfig&);
    bool online;
    std::vector<std::string> events;
  };
  // Each row changes at most one thing from the "filled" row, so a different sequence of events
  // can be put down to that one setting.
  const Case cases[] = {
      {"filled",
       [](engine::SimulatedVideoConfig&) {},
       true,
       {"loaded video", "start video", "complete video COMPLETED"}},
      {"no fill",
       [](engine::SimulatedVideoConfig& v) { v.videos.fillRate = 0; },
       true,
       {"failed video NO_FILL", "show failed video NOT_READY"}},
      {"network error",
       [](engine::SimulatedVideoConfig& v) { v.videos.loadErrorRate = 1; },
       true,
       {"failed video TIMEOUT", "show failed video NOT_READY"}},
      {"offline",
       [](engine::SimulatedVideoConfig&) {},
       false,
       {"failed video NO_CONNECTION", "show failed video NOT_READY"}},
      {"display failure",
       [](engine::SimulatedVideoConfig& v) { v.videos.displayFailureRate = 1; },
       true,
       {"loaded video", "show failed video VIDEO_PLAYER_ERROR"}},
      {"skipped",
       [](engine::SimulatedVideoConfig& v) { v.skipRate = 1; },
       true,
       {"loaded video", "start video", "complete video SKIPPED"}},
      {"clicked",
       [](engine::SimulatedVideoConfig& v) { v.videos.clickRate = 1; },
       true,
       {"loaded video", "start video", "click video", "complete video COMPLETED"}},
  };
  for (const Case& c : cases) {
    restart();
    engine::SimulatedAdsConfig config;
    c.setUp(config.video);
    startVideo(config);
    recorder.events.clear();
    // The network is cut only after startVideo() has initialised, so it is the load that fails and
    // not the initialisation.
    if (!c.online) engine::setReachability(*game, engine::Reachability::NotReachable);
    video().load("video", &recorder);
    frames(1);
    // Show is called even when the load failed, which is why those rows end in NOT_READY. The
    // events name "video" although no placement was passed.
    video().show(std::nullopt, &recorder);  // the default placement
    // Long enough for the advert to start and finish, so the completion is part of the recorded
    // sequence.
    frames(8);
    EXPECT_EQ(recorder.events, c.events) << c.what;
    engine::setReachability(*game, engine::Reachability::LocalAreaNetwork);
  }
}

TEST_F(AdsSimulatedSdk, VideoRefusals) {
  installSdks();
  video().load("video", &recorder);  // not initialised
  video().show("video", &recorder);
  frames(1);
  // Before initialisation a load and a show are both answered with an error rather than dropped,
  // and still only in a frame.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed video INITIALIZE_FAILED",
                                                       "show failed video NOT_INITIALIZED"}));
  recorder.events.clear();
  // Loads asked for while initialisation runs wait for it.
  engine::SimulatedAdsConfig slow;
  // A full second keeps initialisation running across the first frame, so the two loads below are
  // made while it is pending.
  slow.video.initialiseSeconds = 1;
  restart();
  installSdks(slow);
  video().initialize("game", false, &noInit);
  video().load("video", &recorder);
  video().load("", &recorder);
  frames(1);
  // The refused load does not wait for initialisation, so its answer comes before that of the load
  // asked for earlier.
  EXPECT_EQ(recorder.events, std::vector<std::string>{"failed  INVALID_ARGUMENT"});
  // Together with the frame above this makes five, enough for initialisation to end and the
  // waiting load to be answered.
  frames(4);
  EXPECT_EQ(recorder.events.back(), "loaded video");
}

TEST_F(AdsSimulatedSdk, MediationStatesAndFailures) {
  installSdks();
  auto& sdk = mediation();
  std::vector<std::string> events;
  // Serves only as the owner that the handlers are tied to; its own video callbacks play no part
  // here.
  auto& owner = game->createObject("Owner").add<ListenerComponent>(events);
  sdk.interstitial.loadFailed.add(owner, [&](const std::string&, const engine::AdErrorInfo& e) {
    events.push_back("failed " + std::string(engine::adErrorCodeName(e.code)));
  });
  sdk.interstitial.displayFailed.add(
      owner, [&](const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo&) {
        events.push_back("display failed " + std::string(engine::adErrorCodeName(e.code)));
      });
  sdk.rewarded.displayFailed.add(
      owner, [&](const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo&) {
        events.push_back("rewarded display failed " + std::string(engine::adErrorCodeName(e.code)));
      });
  sdk.interstitial.hidden.add(
      owner, [&](const std::string&, const engine::AdInfo&) { events.push_back("hidden"); });
  sdk.rewarded.receivedReward.add(
      owner, [&](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
        events.push_back("reward");
      });

  // A load before initialisation is answered through loadFailed in the next frame, not held back
  // until the SDK is ready.
  sdk.loadInterstitial("unit");  // before initialisation
  frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"failed NotInitialized"});
  sdk.setSdkKey(std::string(86, 'k'));
  sdk.initializeSdk();
  frames(1);
  ASSERT_TRUE(sdk.initialized());
  // Drops the NotInitialized answer so that the next comparison starts from an empty list.
  events.clear();
  sdk.showInterstitial("unit", std::nullopt, std::nullopt);  // nothing loaded
  sdk.loadInterstitial("unit");
  sdk.loadRewardedAd("unit");
  frames(1);
  EXPECT_TRUE(sdk.isInterstitialReady("unit"));
  sdk.showInterstitial("unit", std::nullopt, std::nullopt);
  // The rewarded advert is loaded and ready; it is refused only because the interstitial requested
  // just before it is showing.
  sdk.showRewardedAd("unit", std::nullopt, std::nullopt);  // one full-screen advert at a time
  frames(6);
  // Three outcomes in order: the show with nothing loaded, the rewarded show refused during the
  // interstitial, and the interstitial closing. No reward appears, as the refused advert never
  // ran.
  EXPECT_EQ(events, (std::vector<std::string>{"display failed AdNotReady",
                                              "rewarded display failed AlreadyShowing", "hidden"}));
  EXPECT_FALSE(sdk.isInterstitialReady("unit"));  // the shown advert is used up
  // A refused show does not use up the loaded advert, so it can be shown below without another
  // load.
  EXPECT_TRUE(sdk.isRewardedAdReady("unit"));
  sdk.showRewardedAd("unit", std::nullopt, std::nullopt);
  frames(6);
  EXPECT_EQ(events.back(), "reward");
}

TEST_F(AdsSimulatedSdk, MediationInitialisationNeedsKeyAndNetwork) {
  struct Case {
    const char* what;
    bool key;
    bool online;
    bool succeeds;
    const char* line;
  };
  // The first row meets all the conditions and each other row breaks exactly one, so its log line
  // must name that cause.
  for (const Case& c :
       {Case{"sound", true, true, true, "[Mediation SDK] initialised"},
        Case{"no key", false, true, true, "initialisation failed: no SDK key was set"},
        Case{"offline", true, false, true, "initialisation failed: the network is not reachable"},
        Case{"refused", true, true, false, "initialisation failed: the SDK key was refused"}}) {
    restart();
    // Cleared for each case, so a line left by an earlier row cannot satisfy the check.
    logs.clear();
    engine::SimulatedAdsConfig config;
    config.mediation.initialiseSucceeds = c.succeeds;
    installSdks(config);
    if (c.key) mediation().setSdkKey(std::string(86, 'k'));
    // Set before initializeSdk(), since here it is the initialisation itself that has to fail.
    if (!c.online) engine::setReachability(*game, engine::Reachability::NotReachable);
    mediation().initializeSdk();
    frames(1);
    EXPECT_EQ(mediation().initialized(), c.key && c.online && c.succeeds) << c.what;
    EXPECT_TRUE(logs.contains(c.line)) << c.what;
    // The key must stay out of the log whether it was accepted, refused or never used.
    EXPECT_FALSE(logs.contains(std::string(86, 'k'))) << c.what;
    engine::setReachability(*game, engine::Reachability::LocalAreaNetwork);
  }
}

TEST_F(AdsSimulatedSdk, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  installSdks();
  std::vector<std::string> events;
  auto& owner = game->createObject("Owner").add<ListenerComponent>(events);
  int later = 0;
  // Added before the counting handler, so it runs first and its exception is what keeps the
  // counter at 0.
  mediation().sdkInitialized.add(
      owner, [](const engine::SdkConfiguration&) { throw std::runtime_error("boom"); });
  mediation().sdkInitialized.add(owner, [&](const engine::SdkConfiguration&) { ++later; });
  mediation().setSdkKey(std::string(86, 'k'));
  mediation().initializeSdk();
  // Announced before the frame in which the handler throws and the line is logged.
  testing_support::expectErrorLine("Mediation SDK: an event handler failed: boom");
  EXPECT_NO_THROW(frames(1));
  EXPECT_EQ(later, 0);  // the throw ended that event's delivery
  // The SDK counts as initialised even though a handler of that very event threw.
  EXPECT_TRUE(mediation().initialized());
}

TEST_F(AdsSimulatedSdk, ConfigurationFieldsAreCheckedOneByOne) {
  // Bad values sit beside good ones on purpose: loadSeconds next to a fillRate above 1, and
  // skipRate next to a "supported" of the wrong type. The good ones must still be read.
  const auto json = engine::Json::parse(R"({
      "seed": -4,
      "mediation": {"initialiseSeconds": -1, "interstitial": {"fillRate": 1.5, "loadSeconds": 2}},
      "video": {"supported": "yes", "videos": [], "skipRate": 0.25},
      "servicesCore": 3})");
  const auto parsed = engine::parseSimulatedAdsConfig(json, "sdk.json");
  ASSERT_TRUE(parsed) << "bad fields keep their defaults; the file is still read";
  const engine::SimulatedAdsConfig& config = *parsed.value;
  // Compared with a default-constructed configuration, so the test does not repeat the default
  // seed.
  EXPECT_EQ(config.seed, engine::SimulatedAdsConfig{}.seed);
  EXPECT_EQ(config.mediation.initialiseSeconds, 0);
  EXPECT_EQ(config.mediation.interstitial.fillRate, 1);
  EXPECT_EQ(config.mediation.interstitial.loadSeconds, 2);
  EXPECT_TRUE(config.video.supported);
  EXPECT_EQ(config.video.skipRate, 0.25);
  // Each bad field is reported once under its full dotted path, which tells apart fields of the
  // same name in different sections.
  for (const char* field :
       {"\"seed\"", "\"mediation.initialiseSeconds\"", "\"mediation.interstitial.fillRate\"",
        "\"video.supported\"", "\"video.videos\"", "\"servicesCore\""})
    EXPECT_EQ(logs.count(std::string("sdk.json: field ") + field), 1u) << field;
  // Six bad fields give six lines, so the valid fields cause no message.
  EXPECT_EQ(logs.lines().size(), 6u);
}

TEST_F(AdsSimulatedSdk, AConfigurationThatIsNoObjectFailsWholeAndTheCallerUsesTheDefaults) {
  // All four texts are valid JSON, so the failure comes from the check for an object and not from
  // the JSON parser.
  for (const char* text : {"[1, 2]", "3", "\"fast\"", "null"}) {
    const auto parsed = engine::parseSimulatedAdsConfig(engine::Json::parse(text), "sdk.json");
    EXPECT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error, "sdk.json: must hold an object") << text;
  }
  EXPECT_TRUE(logs.lines().empty()) << "the loader leaves the failure to its caller";

  const auto missing = engine::loadSimulatedAdsConfig("ads/no_such_file.json");
  EXPECT_FALSE(missing);
  // The kind of problem is returned beside the text, so a caller can tell a missing file without
  // searching the message.
  EXPECT_EQ(missing.fileProblem, engine::FileProblem::Missing);
  EXPECT_NE(missing.error.find("no_such_file.json: cannot be read (it does not exist)"),
            std::string::npos)
      << missing.error;
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AdsSimulatedSdk, ShippedConfigurationIsRealistic) {
  const auto loaded = engine::loadSimulatedAdsConfig();
  ASSERT_TRUE(loaded) << loaded.error;
  const engine::SimulatedAdsConfig& config = *loaded.value;
  EXPECT_TRUE(logs.lines().empty());
  // These are bounds and not exact values, so the shipped file can be tuned as long as it keeps
  // real delays, imperfect fill and videos longer than interstitials.
  EXPECT_GT(config.mediation.initialiseSeconds, 0);
  EXPECT_LT(config.mediation.interstitial.fillRate, 1);
  EXPECT_GT(config.mediation.interstitial.loadSeconds, 0);
  EXPECT_GT(config.video.videos.advertSeconds, config.mediation.interstitial.advertSeconds);
  EXPECT_TRUE(config.video.supported);
  // Unlike loadSimulatedAdsConfig(), which only returns the problem, this call logs it and carries
  // on with the defaults.
  const auto missing = engine::simulatedAdsConfigOrDefaults("ads/no_such_file.json");
  EXPECT_EQ(logs.count("no_such_file.json: cannot be read (it does not exist); the simulated ad "
                       "SDKs use their defaults"),
            1u);
  // The shipped file has a fill rate below 1, so a value of 1 shows that the defaults were used
  // and not the shipped settings.
  EXPECT_EQ(missing.mediation.interstitial.fillRate, 1);
}

}  // namespace
