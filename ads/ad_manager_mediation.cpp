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
  // The exponent is capped, not the result: three failures give 8 seconds, six give 64, and seven
  // or more still give 64.
  return static_cast<float>(std::pow(2.0, std::min(kMaxBackoffExponent, failures)));
}

namespace {

/// What a fullscreen format's events call: the controller's handlers of that format.
struct FormatHandlers {
  // The set-up methods fill these fields by position, so their order matters: loaded, displayed,
  // clicked and hidden share one type, and swapping two of them would still compile.
  void (AdManager::*loaded)(const std::string&, const AdInfo&);
  void (AdManager::*loadFailed)(const std::string&, const AdErrorInfo&);
  void (AdManager::*displayed)(const std::string&, const AdInfo&);
  void (AdManager::*clicked)(const std::string&, const AdInfo&);
  void (AdManager::*hidden)(const std::string&, const AdInfo&);
  void (AdManager::*displayFailed)(const std::string&, const AdErrorInfo&, const AdInfo&);
};

/// Subscribes `ads` to the events every fullscreen format has; they end with it.
void subscribe(AdManager& ads, engine::FullscreenAdEvents& events, const FormatHandlers& on) {
  // Each lambda copies its member pointer, because the caller's FormatHandlers is a temporary that
  // is gone before the events arrive. The controller is held by reference, so it must outlive the
  // subscription; onDestroy removes the handlers for that reason.
  events.loaded.add(ads, [&ads, f = on.loaded](const std::string& id, const AdInfo& info) {
    (ads.*f)(id, info);
  });
  events.loadFailed.add(ads,
                        [&ads, f = on.loadFailed](const std::string& id, const AdErrorInfo& error) {
                          (ads.*f)(id, error);
                        });
  events.displayed.add(ads, [&ads, f = on.displayed](const std::string& id, const AdInfo& info) {
    (ads.*f)(id, info);
  });
  events.clicked.add(ads, [&ads, f = on.clicked](const std::string& id, const AdInfo& info) {
    (ads.*f)(id, info);
  });
  events.hidden.add(ads, [&ads, f = on.hidden](const std::string& id, const AdInfo& info) {
    (ads.*f)(id, info);
  });
  events.displayFailed.add(
      ads, [&ads, f = on.displayFailed](const std::string& id, const AdErrorInfo& error,
                                        const AdInfo& info) { (ads.*f)(id, error, info); });
}

}  // namespace

void AdManager::retryLoad(int& failures, const char* load) {
  // When offline, the failure is not counted and no call is queued.
  if (!IsInternetAvailable()) return;
  // Counted before the delay is worked out, so the first failure waits 2 seconds, not 1. The
  // reference is to the format's own counter, which its loaded event sets back to 0.
  ++failures;
  invoke(load, retryDelay(failures));
}

void AdManager::reloadIfOnline(void (AdManager::*load)()) {
  // Runs at once and leaves the failure counter alone, unlike retryLoad, so a member pointer is
  // enough and no registered name is needed.
  if (IsInternetAvailable()) (this->*load)();
}

// Interstitial ------------------------------------------------------------------------------

void AdManager::InitializeInterstitialAds() {
  // The handlers go in before the first load, so that its outcome finds them: a success resets the
  // counter, a failure starts the back-off.
  subscribe(
      *this, mediation().interstitial,
      {&AdManager::OnInterstitialLoadedEvent, &AdManager::OnInterstitialLoadFailedEvent,
       &AdManager::OnInterstitialDisplayedEvent, &AdManager::OnInterstitialClickedEvent,
       &AdManager::OnInterstitialHiddenEvent, &AdManager::OnInterstitialAdFailedToDisplayEvent});
  LoadInterstitial();
}

void AdManager::initializeInterstitial() {
  // OnSdkInitializedEvent tests and sets the same flag, so whichever comes first, the SDK event or
  // a show request, does the set-up and the other skips it.
  if (initFB_Interstitial) return;
  InitializeInterstitialAds();
  initFB_Interstitial = true;
}

// Called directly, by name from retryLoad and by member pointer from reloadIfOnline, so it has to
// keep taking no arguments.
void AdManager::LoadInterstitial() { mediation().loadInterstitial(AppInterstitialID); }

bool AdManager::ShowAppInterstitial() {
  // If this call does the set-up, the load has only just been requested, so the advert may not be
  // ready yet and the request then goes to the failover.
  initializeInterstitial();
  return ShowInterstitial();
}

bool AdManager::ShowInterstitial() {
  engine::MediationSdk& sdk = mediation();
  if (sdk.isInterstitialReady(AppInterstitialID)) {
    sdk.showInterstitial(AppInterstitialID, std::nullopt, std::nullopt);
    // True means the advert was handed to the SDK. A failure to display arrives later as an event,
    // too late for the failover.
    return true;
  }
  engine::log::info("Interstitial is not ready yet.");
  // No load is requested here; after the first one, loads come from the failure, hidden and
  // display-failure events.
  return false;
}

void AdManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  retryInterstitialAttempt = 0;
}

void AdManager::OnInterstitialLoadFailedEvent(const std::string&, const AdErrorInfo&) {
  retryLoad(retryInterstitialAttempt, "LoadInterstitial");
}

// Does nothing but must exist: subscribe stores a pointer for each of the six events and calls it
// without a null test.
void AdManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&,
                                                     const AdInfo&) {
  // The failed advert is replaced straight away, without back-off, since it was the display that
  // failed and not a load.
  reloadIfOnline(&AdManager::LoadInterstitial);
}

void AdManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
  // Requests the next advert as soon as this one closes, to have it ready for a later request.
  reloadIfOnline(&AdManager::LoadInterstitial);
}

// Rewarded ----------------------------------------------------------------------------------

void AdManager::InitializeRewardedAds() {
  // Held by reference so that the handlers are added to the SDK's own events. The six events
  // common to both formats go through subscribe; the two that only rewarded adverts have are added
  // separately below.
  engine::RewardedAdEvents& events = mediation().rewarded;
  subscribe(*this, events,
            {&AdManager::OnRewardedAdLoadedEvent, &AdManager::OnRewardedAdLoadFailedEvent,
             &AdManager::OnRewardedAdDisplayedEvent, &AdManager::OnRewardedAdClickedEvent,
             &AdManager::OnRewardedAdHiddenEvent, &AdManager::OnRewardedAdFailedToDisplayEvent});
  events.revenuePaid.add(*this, [this](const std::string& id, const AdInfo& info) {
    OnRewardedAdRevenuePaidEvent(id, info);
  });
  events.receivedReward.add(
      *this, [this](const std::string& id, const engine::AdReward& reward, const AdInfo& info) {
        OnRewardedAdReceivedRewardEvent(id, reward, info);
      });
  // Comes last, so the extra handlers are in place as well before any result can arrive.
  LoadRewardedAd();
}

void AdManager::initializeRewarded() {
  if (initFB_Rewarded) return;
  InitializeRewardedAds();
  initFB_Rewarded = true;
}

void AdManager::LoadRewardedAd() { mediation().loadRewardedAd(AppRewardedID); }

bool AdManager::ShowAppRewarded() {
  initializeRewarded();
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
  // Each format has its own counter, so failed interstitial loads do not lengthen the wait for a
  // rewarded advert.
  retryRewardedAttempt = 0;
}

void AdManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
  retryLoad(retryRewardedAttempt, "LoadRewardedAd");
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&,
                                                 const AdInfo&) {
  reloadIfOnline(&AdManager::LoadRewardedAd);
}

void AdManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
  reloadIfOnline(&AdManager::LoadRewardedAd);
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdReward&,
                                                const AdInfo&) {}

void AdManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}
