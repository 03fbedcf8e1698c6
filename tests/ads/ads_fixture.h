#pragma once
// The advertising tests' fixture: an engine on a simulated clock of quarter-second frames
// (exact in binary, so scaled times compare exactly), the simulated ad SDKs configured in
// code, the real controller, and the captured log. Each test starts with the class-wide
// values reset, a fresh engine (so the network reachable) and no SDK key in the environment.
//
// Member order matters: the SDKs go before the engine (the bundle must not outlive it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_statics.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"

namespace ads_test {

inline constexpr double kFrame = 0.25;

/// Keeps an environment variable unset (or set to a value) for a test, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    engine::log::setEcho(false);
    resetAdStatics();
  }
  ~AdsTest() override {
    sdks.reset();
    game.reset();
    resetAdStatics();
    engine::log::setEcho(true);
  }

  /// A fresh engine and no SDKs, with the class-wide values reset: a new run.
  void restart() {
    sdks.reset();
    game = std::make_unique<engine::Engine>();
    resetAdStatics();
  }
  /// Installs the simulated SDKs with `config`; the default is an ideal network.
  void installSdks(const engine::SimulatedAdsConfig& config = {}) {
    sdks.reset();
    sdks = std::make_unique<engine::SimulatedAdSdks>(*game, config);
  }
  /// A controller on its own object, as the boot scene makes one.
  AdManager& createController() {
    engine::Object& object = game->createObject("AdManager");
    return object.add<AdManager>();
  }
  /// Installs ideal SDKs (adjusted by `adjust`), creates the controller, lets start-up finish.
  template <class F>
  AdManager& startAds(F&& adjust) {
    engine::SimulatedAdsConfig config;
    adjust(config);
    installSdks(config);
    AdManager& manager = createController();
    frames(4);
    return manager;
  }
  AdManager& startAds() {
    return startAds([](engine::SimulatedAdsConfig&) {});
  }

  void frames(int n, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) game->frame(seconds);
  }
  /// Runs frames for `seconds` of real (and, at time scale 1, scaled) time.
  void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::SimulatedMediationSdk& mediation() { return sdks->mediation(); }
  engine::SimulatedVideoAdNetwork& video() { return sdks->video(); }

  /// The show calls the SDKs receive while `body` runs: "interstitial", "rewarded",
  /// "video:<placement>" ("video:" for none), joined by "+"; "nothing" when there are none.
  template <class F>
  std::string showsDuring(F&& body) {
    const size_t inter = mediation().calls().count("showInterstitial");
    const size_t rew = mediation().calls().count("showRewardedAd");
    const size_t vids = video().calls().count("show");
    body();
    std::vector<std::string> shown;
    if (mediation().calls().count("showInterstitial") > inter) shown.push_back("interstitial");
    if (mediation().calls().count("showRewardedAd") > rew) shown.push_back("rewarded");
    const auto videoShows = video().calls().named("show");
    for (size_t i = vids; i < videoShows.size(); ++i)
      shown.push_back("video:" + videoShows[i].argument);
    if (shown.empty()) return "nothing";
    std::string out = shown[0];
    for (size_t i = 1; i < shown.size(); ++i) out += "+" + shown[i];
    return out;
  }
  std::string request(AdManager& manager, int sequenceId) {
    return showsDuring([&] { manager.ShowSequence(sequenceId); });
  }

  /// The log lines that are a bare decimal number: the sequence counters.
  std::vector<std::string> counterLines() const {
    std::vector<std::string> out;
    for (const auto& text : logs.texts())
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        out.push_back(text);
    return out;
  }

  static AdSequence sequence(std::vector<AdNetwork> formats, AdNetwork failOver = AdNetwork::EMPTY,
                             bool skipFirst = false) {
    AdSequence s;
    s.adSequence = std::move(formats);
    s.failOver = failOver;
    s.skipFirst = skipFirst;
    return s;
  }

  ScopedEnv noKeyInEnvironment{"SKYHAUL_AD_SDK_KEY", nullptr};
  engine::LogCapture logs;
  std::unique_ptr<engine::Engine> game = std::make_unique<engine::Engine>();
  std::unique_ptr<engine::SimulatedAdSdks> sdks;
};

}  // namespace ads_test
