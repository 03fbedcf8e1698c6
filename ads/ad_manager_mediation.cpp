// AdManager: the mediation SDK's interstitial and rewarded formats. Each is set up once
// (handlers subscribed, first load requested); a failed load while online is retried after
// 2^min(6, n) seconds of scaled time, n counting the failures since the last success.

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/core/log.h"

namespace {
using engine::AdErrorInfo;
using engine::AdInfo;
}  // namespace

float AdManager::retryDelay(int failures) {
  return static_cast<float>(std::pow(2.0, std::min(kMaxBackoffExponent, failures)));
}

// Interstitial ------------------------------------------------------------------------------

void AdManager::InitializeInterstitialAds() {
  engine::FullscreenAdEvents& events = mediation().interstitial;
  events.loaded.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnInterstitialLoadedEvent(id, info);
  });
  events.loadFailed.add(*this, [this](const std::string& id, const AdErrorInfo& error) {
    OnInterstitialLoadFailedEvent(id, error);
  });
  events.displayed.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnInterstitialDisplayedEvent(id, info);
  });
  events.clicked.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnInterstitialClickedEvent(id, info);
  });
  events.hidden.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnInterstitialHiddenEvent(id, info);
  });
  events.displayFailed.add(
      *this, [this](const std::string& id, const AdErrorInfo& error, const AdInfo& info) {
        OnInterstitialAdFailedToDisplayEvent(id, error, info);
      });
  LoadInterstitial();
}

void AdManager::initializeInterstitial() {
  if (initFB_Interstitial) return;
  InitializeInterstitialAds();
  initFB_Interstitial = true;
}

void AdManager::LoadInterstitial() { mediation().loadInterstitial(AppInterstitialID); }

bool AdManager::ShowAppInterstitial() {
  if (!initFB_Interstitial) {
    InitializeInterstitialAds();
    initFB_Interstitial = true;
  }
  return ShowInterstitial();
}

bool AdManager::ShowInterstitial() {
  engine::MediationSdk& sdk = mediation();
  if (sdk.isInterstitialReady(AppInterstitialID)) {
    sdk.showInterstitial(AppInterstitialID, std::nullopt, std::nullopt);
    return true;
  }
  engine::log::info("Interstitial is not ready yet.");
  return false;
}

void AdManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  retryInterstitialAttempt = 0;
}

void AdManager::OnInterstitialLoadFailedEvent(const std::string&, const AdErrorInfo&) {
  if (!IsInternetAvailable()) return;
  ++retryInterstitialAttempt;
  invoke("LoadInterstitial", retryDelay(retryInterstitialAttempt));
}

void AdManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&,
                                                     const AdInfo&) {
  if (IsInternetAvailable()) LoadInterstitial();
}

void AdManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
  if (IsInternetAvailable()) LoadInterstitial();
}

// Rewarded ----------------------------------------------------------------------------------

void AdManager::InitializeRewardedAds() {
  engine::RewardedAdEvents& events = mediation().rewarded;
  events.loaded.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdLoadedEvent(id, info);
  });
  events.loadFailed.add(*this, [this](const std::string& id, const AdErrorInfo& error) {
    OnRewardedAdLoadFailedEvent(id, error);
  });
  events.displayed.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdDisplayedEvent(id, info);
  });
  events.clicked.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdClickedEvent(id, info);
  });
  events.revenuePaid.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdRevenuePaidEvent(id, info);
  });
  events.hidden.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdHiddenEvent(id, info);
  });
  events.displayFailed.add(
      *this, [this](const std::string& id, const AdErrorInfo& error, const AdInfo& info) {
        OnRewardedAdFailedToDisplayEvent(id, error, info);
      });
  events.receivedReward.add(
      *this, [this](const std::string& id, const engine::AdReward& reward, const AdInfo& info) {
        OnRewardedAdReceivedRewardEvent(id, reward, info);
      });
  LoadRewardedAd();
}

void AdManager::initializeRewarded() {
  if (initFB_Rewarded) return;
  InitializeRewardedAds();
  initFB_Rewarded = true;
}

void AdManager::LoadRewardedAd() { mediation().loadRewardedAd(AppRewardedID); }

bool AdManager::ShowAppRewarded() {
  if (!initFB_Rewarded) {
    InitializeRewardedAds();
    initFB_Rewarded = true;
  }
  return ShowRewardedVideo();
}

bool AdManager::ShowRewardedVideo() {
  engine::MediationSdk& sdk = mediation();
  if (sdk.isRewardedAdReady(AppRewardedID)) {
    sdk.showRewardedAd(AppRewardedID, std::nullopt, std::nullopt);
    return true;
  }
  engine::log::info("Rewarded is not ready yet.");
  return false;
}

void AdManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  retryRewardedAttempt = 0;
}

void AdManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
  if (!IsInternetAvailable()) return;
  ++retryRewardedAttempt;
  invoke("LoadRewardedAd", retryDelay(retryRewardedAttempt));
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&,
                                                 const AdInfo&) {
  if (IsInternetAvailable()) LoadRewardedAd();
}

void AdManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
  if (IsInternetAvailable()) LoadRewardedAd();
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdReward&,
                                                const AdInfo&) {}

void AdManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}
