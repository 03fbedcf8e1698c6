#pragma once
// The advertising controller: the one object through which the game shows adverts. Callers
// reach it through `AdManager::Instance` and use only ShowSequence, ShowFB_Banner and
// HideFB_Banner.
//
// There is one controller for the whole run: the first one created becomes `Instance`,
// starts both ad SDKs (when the network is reachable) and survives every scene change; any
// later copy destroys itself when it is created and never starts anything.
//
// Configuration: the identifiers come from the AD_IDS resource, the sequences from the
// sequences file, the mediation SDK key from the advertising settings (see ad_ids.h,
// ad_sequences_file.h, sdk_key.h); the SDKs are those the engine has (platform/ads/ad_sdks.h).
// When a file is missing or malformed, or no SDK is installed, start-up logs one line per
// problem and advertising stays off for the run: every call is then a no-op.
//
// Everything runs on the main loop; the SDKs deliver their events there too. Back-off
// retries of the mediation formats are deferred calls in scaled time, so they stand still
// while the time scale is 0.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "ads/ad_sequence.h"
#include "ads/sdk_key.h"
#include "platform/ads/mediation_records.h"
#include "platform/ads/video_ad_network.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class MediationSdk;
}

class AdManager : public engine::Component,
                  public engine::VideoInitializationListener,
                  public engine::VideoLoadListener,
                  public engine::VideoShowListener {
 public:
  std::string novaAdsID;
  std::string AppBannerID;
  std::string AppInterstitialID;
  std::string AppRewardedID;
  bool initFB_Banner = false;
  bool initFB_Interstitial = false;
  bool initFB_Rewarded = false;
  bool LoadNova_Interstitial = false;
  bool LoadNova_Rewarded = false;
  int retryInterstitialAttempt = 0;
  int retryRewardedAttempt = 0;
  /// Number of the last sequence request that passed the reachability and range tests.
  int currentSeqNum = 0;
  std::vector<AdSequence> adSequences;
  bool initialized = false;

  /// The one live controller; reads empty once it has been destroyed.
  static engine::Ref<AdManager> Instance;

  static constexpr const char* kEnvironmentName = "Production";
  static constexpr const char* kVideoPlacement = "video";
  static constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
  static constexpr int kMaxBackoffExponent = 6;

  /// Whether start-up found its configuration and SDKs; false means every call is a no-op.
  bool advertisingOn() const { return initialized && !off_; }

  // Used by the game ------------------------------------------------------------------------
  void ShowSequence(int sequenceId);
  void ShowFB_Banner();
  void HideFB_Banner();

  // Start-up and sequences ------------------------------------------------------------------
  void initialize();
  bool IsInternetAvailable() const;
  bool showAdNetwork(AdNetwork currNetwork);
  void ShowFailover(AdNetwork current, AdNetwork failOver);
  void OnSdkInitializedEvent(const engine::SdkConfiguration& configuration);

  // Banner ----------------------------------------------------------------------------------
  void initializeAppBanner();

  // Video-ad network ------------------------------------------------------------------------
  void initializeNovaAds();
  void LoadNovaAd(const std::string& zone);
  bool ShowNovaAds(const std::string& zone);
  bool ShowNovaRewardedVideo(const std::string& zone);

  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::VideoInitializationError error,
                              const std::string& message) override;
  void OnNovaAdsAdLoaded(const std::string& placementId) override;
  void OnNovaAdsFailedToLoad(const std::string& placementId, engine::VideoLoadError error,
                             const std::string& message) override;
  void OnNovaAdsShowFailure(const std::string& placementId, engine::VideoShowError error,
                            const std::string& message) override;
  void OnNovaAdsShowStart(const std::string& placementId) override;
  void OnNovaAdsShowClick(const std::string& placementId) override;
  void OnNovaAdsShowComplete(const std::string& placementId,
                             engine::VideoShowCompletionState state) override;

  // Mediation formats -----------------------------------------------------------------------
  bool ShowAppInterstitial();
  bool ShowAppRewarded();
  void initializeInterstitial();
  void initializeRewarded();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  bool ShowInterstitial();
  bool ShowRewardedVideo();

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                     const engine::AdErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                            const engine::AdErrorInfo& errorInfo,
                                            const engine::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId,
                                   const engine::AdErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const engine::AdErrorInfo& errorInfo,
                                        const engine::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                                       const engine::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

  /// Seconds before the next load after `failures` consecutive failed loads: 2^min(6, n).
  static float retryDelay(int failures);

  // Engine hooks ----------------------------------------------------------------------------
  void onCreate() override;
  void onDestroy() override;
  std::span<const engine::Method> methods() const override;

 private:
  /// Reads the identifiers, the sequences and the key, and checks the SDKs are installed;
  /// the key when advertising can start, nothing (with one log line per problem) when it
  /// must stay off.
  std::optional<SdkKey> loadConfiguration();
  void startSdks(const SdkKey& sdkKey);
  /// The installed SDKs; throw when one is missing (only possible once the run ends).
  engine::MediationSdk& mediation() const;
  engine::VideoAdNetwork& video() const;
  bool showNovaPlacement(const std::string& zone, bool& firstLoadRequested);
  /// After a failed load while online: counts it in `failures` and calls `load` (a method
  /// name) again after retryDelay(failures).
  void retryLoad(int& failures, const char* load);
  /// Calls `load` now when online (after the advert closed or failed to show).
  void reloadIfOnline(void (AdManager::*load)());

  bool off_ = false;
};
