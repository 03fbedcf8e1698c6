// AdManager: the video-ad network's two placements and its listener callbacks. A video
// freezes the game (time scale 0) when it starts and resumes it when it completes.

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

void AdManager::initializeNovaAds() {
  engine::VideoAdNetwork& network = video();
  // Runs at start-up and again before each show, so a network that is already initialised must be
  // left alone. Passing this object as the listener brings the outcome back to
  // OnInitializationComplete or OnInitializationFailed.
  if (network.isSupported() && !network.isInitialized()) network.initialize(novaAdsID, false, this);
}

void AdManager::LoadNovaAd(const std::string& zone) {
  // When offline the request is dropped without a message, and no retry is queued.
  if (IsInternetAvailable()) video().load(zone, this);
}

bool AdManager::ShowNovaAds(const std::string& zone) {
  // Each placement has its own flag, so the first show of one does not stand in for the first load
  // of the other.
  return showNovaPlacement(zone, LoadNova_Interstitial);
}

bool AdManager::ShowNovaRewardedVideo(const std::string& zone) {
  return showNovaPlacement(zone, LoadNova_Rewarded);
}

bool AdManager::showNovaPlacement(const std::string& zone, bool& firstLoadRequested) {
  initializeNovaAds();
  // Only the first show requests a load here; later loads come from the load-failure and
  // show-complete callbacks.
  if (!firstLoadRequested) {
    LoadNovaAd(zone);
    firstLoadRequested = true;
  }
  // An empty zone is passed on as no placement at all, not as an empty name.
  const std::optional<std::string> placement =
      zone.empty() ? std::nullopt : std::optional<std::string>(zone);
  engine::VideoAdNetwork& network = video();
  // The only path that returns false, and so the only one that sends ShowSequence to its failover.
  if (!network.isSupported()) return false;
  // Handed over whether or not an advert is loaded: a show without one comes back as a
  // show failure, which does not lead to the failover.
  network.show(placement, this);
  return true;
}

void AdManager::OnInitializationComplete() { engine::log::info("Init Success"); }

void AdManager::OnInitializationFailed(engine::VideoInitializationError error,
                                       const std::string& message) {
  engine::log::info(fmt::format("Init Failed: [{0}]: {1}", engine::videoErrorName(error), message));
}

void AdManager::OnNovaAdsAdLoaded(const std::string& placementId) {
  engine::log::info("Load Success: " + placementId);
}

void AdManager::OnNovaAdsFailedToLoad(const std::string& placementId, engine::VideoLoadError error,
                                      const std::string& message) {
  engine::log::info(fmt::format("Load Failed: [{0}:{1}] {2}", engine::videoErrorName(error),
                                placementId, message));
  // Asks again at once while online. Offline the chain ends here, because LoadNovaAd then does
  // nothing.
  LoadNovaAd(placementId);
}

void AdManager::OnNovaAdsShowFailure(const std::string& placementId, engine::VideoShowError error,
                                     const std::string& message) {
  engine::log::info(fmt::format("OnNovaAdsShowFailure: [{0}:{1}] {2}",
                                engine::videoErrorName(error), placementId, message));
}

void AdManager::OnNovaAdsShowStart(const std::string& placementId) {
  engine::log::info("OnNovaAdsShowStart: " + placementId);
  // OnNovaAdsShowComplete is the counterpart that sets the scale back.
  engine().setTimeScale(0);
}

void AdManager::OnNovaAdsShowClick(const std::string& placementId) {
  engine::log::info("OnNovaAdsShowClick: " + placementId);
}

void AdManager::OnNovaAdsShowComplete(const std::string& placementId,
                                      engine::VideoShowCompletionState state) {
  engine::log::info("OnNovaAdsShowComplete " + std::string(engine::videoCompletionName(state)));
  engine::log::info("rewared Player");
  // The scale returns to 1 whatever the completion state, which is only logged.
  engine().setTimeScale(1);
  LoadNovaAd(placementId);
}
