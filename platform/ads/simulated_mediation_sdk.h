#pragma once
// A mediation SDK that behaves like a real one without a network behind it: initialisation
// takes time and can fail, loads take time and end in an advert, no fill or an error, a
// show can fail to display, a shown advert lasts its duration and is then closed. Outcomes
// come from the configuration and a seeded generator; times run on the engine's real clock.
// Headless, a shown advert is a log line. Events wait in a queue and are raised during the
// engine's service update.
//
// A full-screen format's ad unit is empty, loading, ready or showing. A load while loading,
// ready or showing is ignored; a show takes the ready advert (the unit is empty again once
// it has been displayed or has failed to display). One full-screen advert shows at a time.
// Loads fail at once, without an advert, before the SDK has initialised.
//
// Register with the engine (addService); it leaves the engine when either goes.

#include <map>
#include <string>

#include "platform/ads/ad_event_queue.h"
#include "platform/ads/ad_random.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/sdk_call_log.h"
#include "platform/ads/simulated_ads_config.h"
#include "platform/core/service.h"

namespace engine {

class Engine;

class SimulatedMediationSdk : public MediationSdk, public EngineService {
 public:
  SimulatedMediationSdk(Engine& engine, SimulatedMediationConfig config, uint64_t seed);

  void setSdkKey(std::string_view key) override;
  void initializeSdk(std::span<const std::string> adUnitIds = {}) override;

  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string& adUnitId) override;
  void showInterstitial(const std::string& adUnitId, std::optional<std::string> placement,
                        std::optional<std::string> customData) override;
  void loadRewardedAd(const std::string& adUnitId) override;
  bool isRewardedAdReady(const std::string& adUnitId) override;
  void showRewardedAd(const std::string& adUnitId, std::optional<std::string> placement,
                      std::optional<std::string> customData) override;

  void createBanner(const std::string& adUnitId, BannerPosition position) override;
  void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;

  void update() override;

  /// The behaviour; changes apply to the calls made after them.
  SimulatedMediationConfig& config() { return config_; }
  const SdkCallLog& calls() const { return calls_; }
  bool initialized() const { return initialized_; }
  bool hasSdkKey() const { return !key_.empty(); }
  bool showingFullscreen() const { return showingFullscreen_; }

  struct Banner {
    BannerPosition position = BannerPosition::TopLeft;
    Color background;
    bool shown = false;
  };
  /// The banner of `adUnitId`, or null if none was created.
  const Banner* banner(const std::string& adUnitId) const;

 private:
  enum class UnitState { Empty, Loading, Ready, Showing };
  struct Format {
    const char* label;  // "interstitial" or "rewarded"
    FullscreenAdEvents* events;
    RewardedAdEvents* rewardedEvents;  // null for the interstitial
    SimulatedFormatConfig* behaviour;
    std::map<std::string, UnitState> units;
  };

  void record(const char* call, const std::string& argument);
  double now() const;
  void finishInitialisation();
  void load(Format& format, const std::string& adUnitId);
  void finishLoad(Format& format, const std::string& adUnitId, bool networkError, bool filled);
  /// A load refused at the call: reported at the next delivery.
  void refuseLoad(Format& format, const std::string& adUnitId, AdErrorInfo error);
  /// Reports a failed load now (during a delivery).
  void failLoad(Format& format, const std::string& adUnitId, const AdErrorInfo& error);
  void show(Format& format, const std::string& adUnitId);
  void failDisplay(Format& format, const std::string& adUnitId, AdErrorInfo error);
  void present(Format& format, const std::string& adUnitId, bool clicks);
  AdInfo infoFor(const std::string& adUnitId) const;

  Engine& engine_;
  SimulatedMediationConfig config_;
  AdRandom random_;
  AdEventQueue queue_{"Mediation SDK"};
  SdkCallLog calls_;
  std::string key_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool showingFullscreen_ = false;
  Format interstitialFormat_;
  Format rewardedFormat_;
  std::map<std::string, Banner> banners_;
};

}  // namespace engine
