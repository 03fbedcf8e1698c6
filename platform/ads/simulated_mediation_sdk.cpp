/*
 * Simulates the ad mediation SDK without a network of its own: requests change a unit's state at
 * once, and their outcomes are posted to a queue that `update` delivers when their real time
 * comes. A full-screen unit goes from Empty through Loading and Ready to Showing and back to
 * Empty, with failures returning it to Empty early. Interstitial and rewarded adverts share the
 * same load and show code through a `Format`, which points to their events and configured
 * behaviour. They also share one flag that lets a single full-screen advert show at a time.
 * Banners are plain records that change immediately and raise no events.
 */
#include "platform/ads/simulated_mediation_sdk.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/reachability.h"

namespace engine {
namespace {
constexpr const char* kPrefix = "[Mediation SDK] ";

bool online(Engine& engine) { return reachability(engine) != Reachability::NotReachable; }
void say(const std::string& text) { log::info(kPrefix + text); }
}  // namespace

// Both formats hold pointers into this very object (its events and `config_`), so they would
// dangle if it were copied or moved bytewise. The rewarded format passes its events twice, once as
// the common set and once for the revenue and reward events; the interstitial has null there.
SimulatedMediationSdk::SimulatedMediationSdk(Engine& engine, SimulatedMediationConfig config,
                                             uint64_t seed)
    : engine_(engine),
      config_(std::move(config)),
      random_(seed),
      interstitialFormat_{"interstitial", &interstitial, nullptr, &config_.interstitial, {}},
      rewardedFormat_{"rewarded", &rewarded, &rewarded, &config_.rewarded, {}} {}

void SimulatedMediationSdk::record(const char* call, const std::string& argument) {
  calls_.add(call, argument, engine_.clock().realTime(), engine_.clock().time());
}

// Delays use the real clock, so slowing or pausing scaled game time does not stretch them.
double SimulatedMediationSdk::now() const { return engine_.clock().realTime(); }

void SimulatedMediationSdk::update() { queue_.deliverDue(now()); }

// Initialisation ----------------------------------------------------------------------------

void SimulatedMediationSdk::setSdkKey(std::string_view key) {
  // The argument is left empty on purpose, so that the key does not end up in the call log.
  record("setSdkKey", "");
  key_ = std::string(key);
}

void SimulatedMediationSdk::initializeSdk(std::span<const std::string>) {
  record("initializeSdk", "");
  // Repeated calls are recorded but start nothing while an attempt is running or after one has
  // succeeded.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  say("initialising");
  queue_.post(now() + config_.initialiseSeconds, [this] { finishInitialisation(); });
}

void SimulatedMediationSdk::finishInitialisation() {
  initializing_ = false;
  // The conditions are tested on delivery, not when the call is made: a key set after
  // `initializeSdk` but before this moment still counts. The first that applies gives the logged
  // reason.
  const char* refusal = key_.empty()                  ? "no SDK key was set"
                        : !online(engine_)            ? "the network is not reachable"
                        : !config_.initialiseSucceeds ? "the SDK key was refused"
                                                      : nullptr;
  // A refusal raises no event. Both flags are now false, so a later `initializeSdk` can try again.
  if (refusal) {
    say(std::string("initialisation failed: ") + refusal);
    return;
  }
  // Set before raising, so a handler that loads an advert straight away is not refused as
  // uninitialised.
  initialized_ = true;
  say("initialised");
  sdkInitialized.raise(SdkConfiguration{true, "GB"});
}

// Full-screen formats -----------------------------------------------------------------------

void SimulatedMediationSdk::loadInterstitial(const std::string& adUnitId) {
  record("loadInterstitial", adUnitId);
  load(interstitialFormat_, adUnitId);
}

void SimulatedMediationSdk::loadRewardedAd(const std::string& adUnitId) {
  record("loadRewardedAd", adUnitId);
  load(rewardedFormat_, adUnitId);
}

bool SimulatedMediationSdk::isInterstitialReady(const std::string& adUnitId) {
  record("isInterstitialReady", adUnitId);
  // Asking about an unknown unit adds an entry for it to the map, which is why this query is not
  // const.
  return interstitialFormat_.units[adUnitId] == UnitState::Ready;
}

bool SimulatedMediationSdk::isRewardedAdReady(const std::string& adUnitId) {
  record("isRewardedAdReady", adUnitId);
  return rewardedFormat_.units[adUnitId] == UnitState::Ready;
}

void SimulatedMediationSdk::showInterstitial(const std::string& adUnitId,
                                             std::optional<std::string>,
                                             std::optional<std::string>) {
  record("showInterstitial", adUnitId);
  show(interstitialFormat_, adUnitId);
}

void SimulatedMediationSdk::showRewardedAd(const std::string& adUnitId, std::optional<std::string>,
                                           std::optional<std::string>) {
  record("showRewardedAd", adUnitId);
  show(rewardedFormat_, adUnitId);
}

void SimulatedMediationSdk::load(Format& format, const std::string& adUnitId) {
  UnitState& state = format.units[adUnitId];
  // A load for a unit that is already loading, ready or showing is dropped without any event, so a
  // caller must not wait for one.
  if (state != UnitState::Empty) return;
  if (adUnitId.empty())
    return refuseLoad(format, adUnitId, {AdErrorCode::InvalidAdUnit, "empty ad-unit identifier"});
  if (!initialized_)
    return refuseLoad(format, adUnitId,
                      {AdErrorCode::NotInitialized, "the SDK is not initialised"});
  // Both draws happen on every load, so the generator's stream does not depend on outcomes.
  const bool networkError = random_.chance(format.behaviour->loadErrorRate);
  const bool filled = random_.chance(format.behaviour->fillRate);
  state = UnitState::Loading;
  // The identifier is captured by value because the caller's string may be gone by delivery. The
  // format is captured by reference, which works because it is a member of this object.
  queue_.post(now() + format.behaviour->loadSeconds,
              [this, &format, adUnitId, networkError, filled] {
                finishLoad(format, adUnitId, networkError, filled);
              });
}

void SimulatedMediationSdk::finishLoad(Format& format, const std::string& adUnitId,
                                       bool networkError, bool filled) {
  // Reachability is checked as the load ends, so going offline meanwhile fails it whatever was
  // drawn. Otherwise the error draw beats the fill draw: with `loadErrorRate` 0.1 and `fillRate`
  // 0.9, about 10% time out, 9% get no fill and 81% load.
  if (!online(engine_))
    return failLoad(format, adUnitId, {AdErrorCode::NetworkError, "the network is not reachable"});
  if (networkError)
    return failLoad(format, adUnitId, {AdErrorCode::NetworkTimeout, "the request timed out"});
  if (!filled) return failLoad(format, adUnitId, {AdErrorCode::NoFill, "no fill"});
  // Ready before the event, so that a `loaded` handler can show the advert at once.
  format.units[adUnitId] = UnitState::Ready;
  say(fmt::format("{} {} loaded", format.label, adUnitId));
  format.events->loaded.raise(adUnitId, infoFor(adUnitId));
}

void SimulatedMediationSdk::refuseLoad(Format& format, const std::string& adUnitId,
                                       AdErrorInfo error) {
  // Loading also makes `load` ignore repeats, so a burst of refused calls yields one failure
  // event.
  format.units[adUnitId] = UnitState::Loading;  // until the failure is reported
  queue_.post(now(), [this, &format, adUnitId, error = std::move(error)] {
    failLoad(format, adUnitId, error);
  });
}

void SimulatedMediationSdk::failLoad(Format& format, const std::string& adUnitId,
                                     const AdErrorInfo& error) {
  // Emptied before the event, so a handler may call `load` again; its result comes in a later
  // update.
  format.units[adUnitId] = UnitState::Empty;
  say(fmt::format("{} {} failed to load: {} ({})", format.label, adUnitId,
                  adErrorCodeName(error.code), error.message));
  format.events->loadFailed.raise(adUnitId, error);
}

void SimulatedMediationSdk::show(Format& format, const std::string& adUnitId) {
  UnitState& state = format.units[adUnitId];
  // Neither this refusal nor the next changes the unit's state: an advert turned away because
  // another is showing stays Ready and can be shown later.
  if (state != UnitState::Ready)
    return failDisplay(format, adUnitId, {AdErrorCode::AdNotReady, "no advert is loaded"});
  if (showingFullscreen_)
    return failDisplay(format, adUnitId,
                       {AdErrorCode::AlreadyShowing, "another advert is showing"});
  // Both chances are drawn before either is used, so a failed display consumes as many random
  // numbers as a successful one.
  const bool fails = random_.chance(format.behaviour->displayFailureRate);
  const bool clicks = random_.chance(format.behaviour->clickRate);
  if (fails) {
    // A failed display uses the advert up, and the unit must be loaded again.
    state = UnitState::Empty;
    return failDisplay(format, adUnitId,
                       {AdErrorCode::DisplayFailed, "the advert could not be displayed"});
  }
  present(format, adUnitId, clicks);
}

void SimulatedMediationSdk::failDisplay(Format& format, const std::string& adUnitId,
                                        AdErrorInfo error) {
  // The log line appears at once, while the event waits in the queue.
  say(fmt::format("{} {} failed to display: {} ({})", format.label, adUnitId,
                  adErrorCodeName(error.code), error.message));
  queue_.post(now(), [this, &format, adUnitId, error = std::move(error)] {
    format.events->displayFailed.raise(adUnitId, error, infoFor(adUnitId));
  });
}

void SimulatedMediationSdk::present(Format& format, const std::string& adUnitId, bool clicks) {
  const double seconds = format.behaviour->advertSeconds;
  // State and flag change now, not when `displayed` is raised, so a second show in the same frame
  // is already refused.
  format.units[adUnitId] = UnitState::Showing;
  showingFullscreen_ = true;
  say(fmt::format("showing {} {} for {:.1f} s", format.label, adUnitId, seconds));
  // One start time serves all the events. With `advertSeconds` 30 they fall at 0, 15 (if clicked)
  // and 30 seconds; with 0 they share a moment and posting order keeps them in sequence.
  const double start = now();
  queue_.post(start, [this, &format, adUnitId] {
    format.events->displayed.raise(adUnitId, infoFor(adUnitId));
    if (format.rewardedEvents)
      format.rewardedEvents->revenuePaid.raise(adUnitId, infoFor(adUnitId));
  });
  if (clicks)
    queue_.post(start + seconds / 2, [this, &format, adUnitId] {
      format.events->clicked.raise(adUnitId, infoFor(adUnitId));
    });
  queue_.post(start + seconds, [this, &format, adUnitId] {
    // Unit and flag are released before the handlers run, so a `receivedReward` or `hidden`
    // handler can load the next advert or show another one that is ready.
    format.units[adUnitId] = UnitState::Empty;
    showingFullscreen_ = false;
    say(fmt::format("{} {} closed", format.label, adUnitId));
    // The reward comes before `hidden`, so a game that resumes on closing has already been paid.
    // Every rewarded advert that is displayed earns it.
    if (format.rewardedEvents)
      format.rewardedEvents->receivedReward.raise(adUnitId, AdReward{"coins", 1},
                                                  infoFor(adUnitId));
    format.events->hidden.raise(adUnitId, infoFor(adUnitId));
  });
}

AdInfo SimulatedMediationSdk::infoFor(const std::string& adUnitId) const {
  // Revenue 0 stands for unknown, and the placement is blank even if the show call named one.
  return AdInfo{adUnitId, "Simulated network", "", 0.0};
}

// Banner ------------------------------------------------------------------------------------

void SimulatedMediationSdk::createBanner(const std::string& adUnitId, BannerPosition position) {
  record("createBanner", adUnitId);
  // Creating a banner again under the same identifier replaces it, leaving it hidden with a
  // default background until it is shown.
  banners_[adUnitId] = Banner{position, Color{}, false};
  say(fmt::format("banner {} created at {}", adUnitId, bannerPositionName(position)));
}

void SimulatedMediationSdk::setBannerBackgroundColor(const std::string& adUnitId, Color color) {
  record("setBannerBackgroundColor", adUnitId);
  // A colour for a banner that was not created is dropped, though the call is still recorded.
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.background = color;
}

void SimulatedMediationSdk::showBanner(const std::string& adUnitId) {
  record("showBanner", adUnitId);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return say(fmt::format("no banner {} to show", adUnitId));
  // Showing a visible banner again changes nothing and logs no second line.
  if (it->second.shown) return;
  it->second.shown = true;
  say(fmt::format("banner {} shown at {}", adUnitId, bannerPositionName(it->second.position)));
}

void SimulatedMediationSdk::hideBanner(const std::string& adUnitId) {
  record("hideBanner", adUnitId);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end() || !it->second.shown) return;
  it->second.shown = false;
  say(fmt::format("banner {} hidden", adUnitId));
}

const SimulatedMediationSdk::Banner* SimulatedMediationSdk::banner(
    const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  // Null means that no banner was created under this identifier; a hidden one is still returned.
  return it == banners_.end() ? nullptr : &it->second;
}

}  // namespace engine
