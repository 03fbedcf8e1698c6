// AdManager: creation, start-up and the sequence algorithm.

#include "ads/ad_manager.h"

#include <stdexcept>

#include "ads/ad_ids.h"
#include "ads/ad_sequences_file.h"
#include "platform/ads/ad_sdks.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/services_core.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"

engine::Ref<AdManager> AdManager::Instance;

// Creation and start-up ---------------------------------------------------------------------

void AdManager::onCreate() {
  if (!Instance) {
    engine::setKeepScreenAwake(engine(), true);
    Instance = this;
    initialize();
  }
  // If Instance was empty it now refers to this object, so this one test separates the survivor
  // from a copy.
  if (Instance != this) {
    engine().destroy(object());
  } else {
    engine().keepAcrossScenes(object());
  }
}

void AdManager::onDestroy() {
  // The handlers hold this controller by raw pointer or reference, so they must leave the SDK
  // before the object goes.
  if (engine::MediationSdk* sdk = engine::mediationSdk(engine())) sdk->removeHandlersOf(*this);
}

void AdManager::initialize() {
  if (initialized) return;
  std::optional<SdkKey> key = loadConfiguration();
  // Set even when the configuration is bad, so a second call never reads it again; advertisingOn
  // needs this flag set and off_ still false.
  initialized = true;
  if (!key) {
    off_ = true;
    return;
  }
  // A failing SDK must not stop the game: the error is logged, the controller stays
  // initialised and the remaining steps are skipped.
  try {
    // Being offline at start-up does not turn advertising off: off_ stays false, so later requests
    // still pass advertisingOn.
    if (!IsInternetAvailable()) return;
    startSdks(*key);
  } catch (...) {
    engine().reportError(*this, "initialize", std::current_exception());
  }
}

std::optional<SdkKey> AdManager::loadConfiguration() {
  // The identifiers, the sequences and the key are all read even after one has failed, so a single
  // start reports each bad source; this flag collects the result.
  bool sound = true;
  if (const AD_IDS* ids = AD_IDS::Instance()) {
    novaAdsID = ids->aSNovaAdsID;
    AppBannerID = ids->aSAppBannerID;
    AppInterstitialID = ids->aSAppInterstitialID;
    AppRewardedID = ids->aSAppRewardedID;
  } else {
    sound = false;  // AD_IDS::Instance has said why
  }
  engine::Loaded<std::vector<AdSequence>> sequences = loadAdSequences();
  if (sequences.value) {
    adSequences = std::move(*sequences.value);
  } else {
    engine::log::error(sequences.error + "; advertising is off");
    sound = false;
  }
  engine::Loaded<SdkKey> key = SdkKey::load();
  if (!key.value) {
    engine::log::error(key.error + "; advertising is off");
    sound = false;
  }
  // Looked at only when the configuration is sound. One missing SDK of the three is enough to keep
  // advertising off.
  if (sound && (!engine::mediationSdk(engine()) || !engine::videoAdNetwork(engine()) ||
                !engine::servicesCore(engine()))) {
    engine::log::warning("No ad SDKs are installed; advertising is off");
    sound = false;
  }
  if (!sound) return std::nullopt;
  return std::move(key.value);
}

void AdManager::startSdks(const SdkKey& sdkKey) {
  initializeNovaAds();
  engine::MediationSdk& sdk = mediation();
  // The handler is added before initializeSdk, because the event it waits for creates the banner
  // and requests the first loads.
  sdk.sdkInitialized.add(*this,
                         [this](const engine::SdkConfiguration& c) { OnSdkInitializedEvent(c); });
  sdk.setSdkKey(sdkKey.reveal());
  sdk.initializeSdk();
  engine::ServicesCore* core = engine::servicesCore(engine());
  if (!core) throw std::runtime_error("no services core is installed");
  core->initialize(kEnvironmentName);
}

void AdManager::OnSdkInitializedEvent(const engine::SdkConfiguration&) {
  initializeAppBanner();
  // An earlier show request may have done this set-up already. Without the test the handlers would
  // be subscribed twice.
  if (!initFB_Interstitial) {
    InitializeInterstitialAds();
    initFB_Interstitial = true;
  }
  if (!initFB_Rewarded) {
    InitializeRewardedAds();
    initFB_Rewarded = true;
  }
}

bool AdManager::IsInternetAvailable() const {
  return engine::reachability(engine()) != engine::Reachability::NotReachable;
}

engine::MediationSdk& AdManager::mediation() const {
  engine::MediationSdk* sdk = engine::mediationSdk(engine());
  if (!sdk) throw std::runtime_error("no mediation SDK is installed");
  return *sdk;
}

engine::VideoAdNetwork& AdManager::video() const {
  engine::VideoAdNetwork* network = engine::videoAdNetwork(engine());
  if (!network) throw std::runtime_error("no video-ad network is installed");
  return *network;
}

std::span<const engine::Method> AdManager::methods() const {
  // retryLoad passes these names to invoke for its deferred calls, so the texts here and there
  // must match.
  static constexpr engine::Method list[] = {
      engine::method<&AdManager::LoadInterstitial>("LoadInterstitial"),
      engine::method<&AdManager::LoadRewardedAd>("LoadRewardedAd"),
  };
  return list;
}

// Sequences ---------------------------------------------------------------------------------

void AdManager::ShowSequence(int sequenceId) {
  if (!advertisingOn() || !IsInternetAvailable()) return;
  // The cast keeps the comparison signed: with no sequences the bound is -1 and any number is
  // refused, where an unsigned size would wrap round.
  if (sequenceId < 0 || sequenceId > static_cast<int>(adSequences.size()) - 1) return;
  currentSeqNum = sequenceId;
  AdSequence& seq = adSequences[static_cast<size_t>(sequenceId)];
  const int length = static_cast<int>(seq.adSequence.size());
  // A sequence with no formats, or whose counter lies outside them, never shows or moves.
  if (seq.count < 0 || seq.count >= length) return;
  const AdNetwork network = seq.adSequence[static_cast<size_t>(seq.count)];
  // IsFirst runs only when skipFirst is set, and clears its flag as it reads it. The skipped
  // request returns before count moves, so the next one gets the format that was passed over.
  if (seq.skipFirst && seq.IsFirst()) return;
  // Moved on before the show, so a show that fails still uses up its step. With three formats
  // count runs 0, 1, 2, 0, and the number logged next is the new index, not the one being shown.
  seq.count = (seq.count + 1) % length;
  engine::log::info(std::to_string(seq.count));
  engine::log::info(adNetworkName(network));
  if (showAdNetwork(network)) return;
  ShowFailover(network, seq.failOver);
}

bool AdManager::showAdNetwork(AdNetwork currNetwork) {
  // An error inside a show is logged and counts as handled, so it never leads to the failover.
  try {
    switch (currNetwork) {
      case AdNetwork::NOVAADS: return ShowNovaAds(kVideoPlacement);
      case AdNetwork::NOVAADSREWARDEDVIDEO: return ShowNovaRewardedVideo(kRewardedVideoPlacement);
      case AdNetwork::AppINTERSTITIAL: return ShowAppInterstitial();
      case AdNetwork::AppREWARDED: return ShowAppRewarded();
      // A blank step counts as shown, so the failover does not replace it.
      case AdNetwork::EMPTY: return true;
    }
  } catch (...) {
    engine().reportError(*this, "showAdNetwork", std::current_exception());
  }
  // Reached after a caught error, and also by a stored value that is none of the listed formats.
  return true;
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
  // A failover equal to the format that just failed is not tried again. The result is dropped, so
  // there is never a third attempt.
  if (current != failOver) showAdNetwork(failOver);
}
