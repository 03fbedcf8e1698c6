/*
 * Plays out initialise, load and show calls as timed events on one queue: the public calls check
 * state and post, and update delivers what is due on the real clock, which is when listeners hear
 * back. Initialisation gates the rest, since init_ decides whether a load waits, starts or is
 * refused, and a show needs it done. A finished load marks its placement in loaded_, a show clears
 * that mark, and showing_ keeps a second video out until the first completes. Random outcomes are
 * drawn before posting, while reachability is checked at delivery.
 */
#include "platform/ads/simulated_video_ad_network.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/reachability.h"

namespace engine {
namespace {
constexpr const char* kPrefix = "[Video network] ";

bool online(Engine& engine) { return reachability(engine) != Reachability::NotReachable; }
void say(const std::string& text) { log::info(kPrefix + text); }
}  // namespace

SimulatedVideoAdNetwork::SimulatedVideoAdNetwork(Engine& engine, SimulatedVideoConfig config,
                                                 uint64_t seed)
    : engine_(engine), config_(std::move(config)), random_(seed) {}

void SimulatedVideoAdNetwork::record(const char* call, const std::string& argument) {
  calls_.add(call, argument, engine_.clock().realTime(), engine_.clock().time());
  if (!config_.supported && !toldUnsupported_) {
    toldUnsupported_ = true;
    say("not supported on this device");
  }
}

double SimulatedVideoAdNetwork::now() const { return engine_.clock().realTime(); }

void SimulatedVideoAdNetwork::update() { queue_.deliverDue(now()); }

bool SimulatedVideoAdNetwork::isLoaded(const std::string& placementId) const {
  auto it = loaded_.find(placementId);
  return it != loaded_.end() && it->second;
}

// Initialisation ----------------------------------------------------------------------------

void SimulatedVideoAdNetwork::initialize(const std::string& gameId, bool testMode,
                                         VideoInitializationListener* listener) {
  record("initialize", gameId);
  if (!config_.supported) return;
  // The listener is parked before the state is looked at, so a call made while initialisation runs
  // shares the pending event and hears the first call's result; its own gameId is not used.
  initListeners_.emplace_back(listener);
  if (init_ == Init::Running) return;
  if (init_ == Init::Done) {
    // The empty identifier passed here is not tested, because finishInitialisation skips its
    // checks once init_ is Done; the event answers the parked listener outside this call.
    queue_.post(now(), [this] { finishInitialisation({}); });
    return;
  }
  init_ = Init::Running;
  say(fmt::format("initialising game {}{}", gameId, testMode ? " in test mode" : ""));
  queue_.post(now() + config_.initialiseSeconds, [this, gameId] { finishInitialisation(gameId); });
}

void SimulatedVideoAdNetwork::finishInitialisation(const std::string& gameId) {
  std::optional<std::pair<VideoInitializationError, std::string>> failure;
  if (init_ != Init::Done) {
    // The first matching reason wins: an empty identifier while offline reports INVALID_ARGUMENT,
    // not NO_CONNECTION. Failed is not final, as another initialize starts a new attempt.
    if (gameId.empty())
      failure = {{VideoInitializationError::INVALID_ARGUMENT, "the game identifier is empty"}};
    else if (!online(engine_))
      failure = {{VideoInitializationError::NO_CONNECTION, "the network is not reachable"}};
    else if (!config_.initialiseSucceeds)
      failure = {{VideoInitializationError::INTERNAL_ERROR, "initialisation was refused"}};
    init_ = failure ? Init::Failed : Init::Done;
    say(failure ? "initialisation failed: " + failure->second : std::string("initialised"));
  }
  std::vector<InitListener> listeners;
  // Emptying the member first lets a callback call initialize again without changing the vector
  // being walked; its listener waits for the next event.
  listeners.swap(initListeners_);
  for (const InitListener& held : listeners) {
    VideoInitializationListener* l = held.get();
    if (!l) continue;
    if (failure)
      l->OnInitializationFailed(failure->first, failure->second);
    else
      l->OnInitializationComplete();
  }
  std::vector<std::pair<std::string, LoadListener>> waiting;
  // Parked loads begin their own delay here: with 2 s of initialisation and 1 s of loading, a load
  // asked for at 0.5 s arrives at about 3 s, not 1.5 s.
  waiting.swap(loadsAwaitingInit_);
  for (auto& [placement, listener] : waiting) {
    if (failure)
      failLoad(placement, listener, VideoLoadError::INITIALIZE_FAILED, "initialisation failed");
    else
      startLoad(placement, listener);
  }
}

// Loading -----------------------------------------------------------------------------------

void SimulatedVideoAdNetwork::load(const std::string& placementId, VideoLoadListener* listener) {
  record("load", placementId);
  if (!config_.supported) return;
  LoadListener held(listener);
  if (placementId.empty())
    return refuseLoad(placementId, held, VideoLoadError::INVALID_ARGUMENT, "no placement given");
  switch (init_) {
    case Init::NotStarted:
    case Init::Failed:
      return refuseLoad(placementId, held, VideoLoadError::INITIALIZE_FAILED,
                        "the network is not initialised");
    case Init::Running: loadsAwaitingInit_.emplace_back(placementId, held); return;
    case Init::Done: startLoad(placementId, held); return;
  }
}

void SimulatedVideoAdNetwork::startLoad(const std::string& placementId, LoadListener listener) {
  // Both draws happen on every load, so the generator's stream does not depend on outcomes.
  const bool networkError = random_.chance(config_.videos.loadErrorRate);
  const bool filled = random_.chance(config_.videos.fillRate);
  queue_.post(now() + config_.videos.loadSeconds,
              [this, placementId, listener, networkError, filled] {
                finishLoad(placementId, listener, networkError, filled);
              });
}

void SimulatedVideoAdNetwork::finishLoad(const std::string& placementId, LoadListener listener,
                                         bool networkError, bool filled) {
  // A lost connection outranks the drawn outcome, and a timeout outranks no fill. These failures
  // leave loaded_ alone, so a video already held for the placement can still be shown.
  if (!online(engine_))
    return failLoad(placementId, listener, VideoLoadError::NO_CONNECTION,
                    "the network is not reachable");
  if (networkError)
    return failLoad(placementId, listener, VideoLoadError::TIMEOUT, "the request timed out");
  if (!filled) return failLoad(placementId, listener, VideoLoadError::NO_FILL, "no fill");
  // A flag, not a count: two loads of one placement finishing before a show still give one video.
  loaded_[placementId] = true;
  say(fmt::format("{} loaded", placementId));
  if (VideoLoadListener* l = listener.get()) l->OnNovaAdsAdLoaded(placementId);
}

void SimulatedVideoAdNetwork::refuseLoad(const std::string& placementId, LoadListener listener,
                                         VideoLoadError error, std::string message) {
  queue_.post(now(), [this, placementId, listener, error, message = std::move(message)] {
    failLoad(placementId, listener, error, message);
  });
}

void SimulatedVideoAdNetwork::failLoad(const std::string& placementId, const LoadListener& listener,
                                       VideoLoadError error, const std::string& message) {
  say(fmt::format("{} failed to load: {} ({})", placementId, videoErrorName(error), message));
  if (VideoLoadListener* l = listener.get()) l->OnNovaAdsFailedToLoad(placementId, error, message);
}

// Showing -----------------------------------------------------------------------------------

void SimulatedVideoAdNetwork::show(const std::optional<std::string>& placementId,
                                   VideoShowListener* listener) {
  record("show", placementId.value_or(""));
  if (!config_.supported) return;
  ShowListener held(listener);
  // The default stands in for an absent placement only; an empty string is looked up as given and,
  // since load refuses it, is never ready.
  const std::string placement = placementId.value_or(config_.defaultPlacement);
  if (init_ != Init::Done)
    return failShow(placement, held, VideoShowError::NOT_INITIALIZED,
                    "the network is not initialised");
  if (showing_)
    return failShow(placement, held, VideoShowError::ALREADY_SHOWING, "another video is showing");
  if (!isLoaded(placement))
    return failShow(placement, held, VideoShowError::NOT_READY,
                    "placement " + placement + " is not ready");
  // Taken before the display outcome is known, so a show that fails in the player also uses up the
  // video and needs a new load.
  loaded_[placement] = false;
  // Drawn together even when the show fails, so an accepted show takes the same three chances
  // whatever happens; the refusals above take none.
  const bool fails = random_.chance(config_.videos.displayFailureRate);
  const bool clicks = random_.chance(config_.videos.clickRate);
  const bool skips = random_.chance(config_.skipRate);
  if (fails)
    return failShow(placement, held, VideoShowError::VIDEO_PLAYER_ERROR, "the video player failed");
  present(placement, held, clicks, skips);
}

void SimulatedVideoAdNetwork::failShow(const std::string& placementId, ShowListener listener,
                                       VideoShowError error, std::string message) {
  say(fmt::format("{} failed to show: {} ({})", placementId, videoErrorName(error), message));
  queue_.post(now(), [placementId, listener, error, message = std::move(message)] {
    if (VideoShowListener* l = listener.get()) l->OnNovaAdsShowFailure(placementId, error, message);
  });
}

void SimulatedVideoAdNetwork::present(const std::string& placementId, ShowListener listener,
                                      bool clicks, bool skips) {
  // With skipSeconds at 5, a skipped 30 s advert ends after 5 s, while a 3 s one runs its 3 s and
  // is still reported as skipped.
  const double seconds = skips ? std::min(config_.skipSeconds, config_.videos.advertSeconds)
                               : config_.videos.advertSeconds;
  // Set now rather than at the start event, so a second show before the next update is already
  // refused.
  showing_ = true;
  say(fmt::format("showing {} for {:.1f} s", placementId, seconds));
  const double start = now();
  queue_.post(start, [placementId, listener] {
    if (VideoShowListener* l = listener.get()) l->OnNovaAdsShowStart(placementId);
  });
  // The click uses the shortened time, so it falls inside the run: 2.5 s into a 5 s showing.
  if (clicks)
    queue_.post(start + seconds / 2, [placementId, listener] {
      if (VideoShowListener* l = listener.get()) l->OnNovaAdsShowClick(placementId);
    });
  queue_.post(start + seconds, [this, placementId, listener, skips] {
    // Cleared ahead of the callback, so a listener can show the next loaded video from
    // OnNovaAdsShowComplete.
    showing_ = false;
    say(fmt::format("{} {}", placementId, skips ? "skipped" : "watched to the end"));
    const auto state =
        skips ? VideoShowCompletionState::SKIPPED : VideoShowCompletionState::COMPLETED;
    if (VideoShowListener* l = listener.get()) l->OnNovaAdsShowComplete(placementId, state);
  });
}

}  // namespace engine
