#pragma once
// The ad mediation SDK: an interstitial, a rewarded advert and a banner, each addressed by
// an ad-unit identifier. The SDK is started with a key and reports its initialisation
// through `sdkInitialized`. Every event is raised on the main loop, during the engine's
// service update, never inside the call that caused it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ads/mediation_records.h"
#include "platform/ads/sdk_event.h"
#include "platform/core/math.h"

namespace engine {

/// Events of a full-screen format (the interstitial); each carries the ad-unit identifier.
struct FullscreenAdEvents {
  SdkEvent<const std::string&, const AdInfo&> loaded;
  SdkEvent<const std::string&, const AdErrorInfo&> loadFailed;
  SdkEvent<const std::string&, const AdInfo&> displayed;
  SdkEvent<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
  SdkEvent<const std::string&, const AdInfo&> clicked;
  /// The player closed the advert.
  SdkEvent<const std::string&, const AdInfo&> hidden;
};

/// The rewarded format adds revenue and reward events.
struct RewardedAdEvents : FullscreenAdEvents {
  SdkEvent<const std::string&, const AdInfo&> revenuePaid;
  SdkEvent<const std::string&, const AdReward&, const AdInfo&> receivedReward;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  /// The key is kept by the SDK and never written to a log.
  virtual void setSdkKey(std::string_view key) = 0;
  /// Starts initialisation; `sdkInitialized` follows once it has succeeded.
  virtual void initializeSdk(std::span<const std::string> adUnitIds = {}) = 0;
  SdkEvent<const SdkConfiguration&> sdkInitialized;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) = 0;
  virtual void showInterstitial(const std::string& adUnitId, std::optional<std::string> placement,
                                std::optional<std::string> customData) = 0;
  FullscreenAdEvents interstitial;

  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool isRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void showRewardedAd(const std::string& adUnitId, std::optional<std::string> placement,
                              std::optional<std::string> customData) = 0;
  RewardedAdEvents rewarded;

  virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;

  /// Drops every handler `owner` subscribed to any of the SDK's events.
  void removeHandlersOf(const Trackable& owner) {
    sdkInitialized.removeAll(owner);
    for (FullscreenAdEvents* format : {static_cast<FullscreenAdEvents*>(&interstitial),
                                       static_cast<FullscreenAdEvents*>(&rewarded)}) {
      format->loaded.removeAll(owner);
      format->loadFailed.removeAll(owner);
      format->displayed.removeAll(owner);
      format->displayFailed.removeAll(owner);
      format->clicked.removeAll(owner);
      format->hidden.removeAll(owner);
    }
    rewarded.revenuePaid.removeAll(owner);
    rewarded.receivedReward.removeAll(owner);
  }
};

}  // namespace engine
