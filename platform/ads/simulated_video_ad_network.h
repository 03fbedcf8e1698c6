#pragma once
// A video-ad network that behaves like a real one without a network behind it:
// initialisation takes time and can fail, each load takes time and ends in a loaded video,
// no fill or an error, a show fails unless its placement is loaded, and a shown video runs
// for its duration (shorter when the player skips it) before it completes. Outcomes come
// from the configuration and a seeded generator; times run on the engine's real clock.
// Headless, a shown video is a log line. Callbacks wait in a queue and are delivered during
// the engine's service update.
//
// On a device where the network is not supported every call is recorded and answered by
// nothing. Loads asked for while initialisation runs wait for it; loads without a started
// or with a failed initialisation fail. One video shows at a time; showing takes the
// loaded video of its placement.
//
// Register with the engine (addService); it leaves the engine when either goes.

#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_event_queue.h"
#include "platform/ads/ad_random.h"
#include "platform/ads/held_listener.h"
#include "platform/ads/sdk_call_log.h"
#include "platform/ads/simulated_ads_config.h"
#include "platform/ads/video_ad_network.h"
#include "platform/core/service.h"

namespace engine {

class Engine;

class SimulatedVideoAdNetwork : public VideoAdNetwork, public EngineService {
 public:
  SimulatedVideoAdNetwork(Engine& engine, SimulatedVideoConfig config, uint64_t seed);

  bool isSupported() const override { return config_.supported; }
  bool isInitialized() const override { return init_ == Init::Done; }
  void initialize(const std::string& gameId, bool testMode,
                  VideoInitializationListener* listener) override;
  void load(const std::string& placementId, VideoLoadListener* listener) override;
  void show(const std::optional<std::string>& placementId, VideoShowListener* listener) override;

  void update() override;

  /// The behaviour; changes apply to the calls made after them.
  SimulatedVideoConfig& config() { return config_; }
  const SdkCallLog& calls() const { return calls_; }
  bool isLoaded(const std::string& placementId) const;
  bool showing() const { return showing_; }

 private:
  enum class Init { NotStarted, Running, Done, Failed };
  using InitListener = HeldListener<VideoInitializationListener>;
  using LoadListener = HeldListener<VideoLoadListener>;
  using ShowListener = HeldListener<VideoShowListener>;

  void record(const char* call, const std::string& argument);
  double now() const;
  void finishInitialisation(const std::string& gameId);
  void startLoad(const std::string& placementId, LoadListener listener);
  void finishLoad(const std::string& placementId, LoadListener listener, bool networkError,
                  bool filled);
  /// A load refused at the call: reported at the next delivery.
  void refuseLoad(const std::string& placementId, LoadListener listener, VideoLoadError error,
                  std::string message);
  /// Reports a failed load now (during a delivery).
  void failLoad(const std::string& placementId, const LoadListener& listener, VideoLoadError error,
                const std::string& message);
  void failShow(const std::string& placementId, ShowListener listener, VideoShowError error,
                std::string message);
  void present(const std::string& placementId, ShowListener listener, bool clicks, bool skips);

  Engine& engine_;
  SimulatedVideoConfig config_;
  AdRandom random_;
  AdEventQueue queue_{"Video network"};
  SdkCallLog calls_;
  Init init_ = Init::NotStarted;
  std::vector<InitListener> initListeners_;
  std::vector<std::pair<std::string, LoadListener>> loadsAwaitingInit_;
  std::map<std::string, bool> loaded_;
  bool showing_ = false;
  bool toldUnsupported_ = false;
};

}  // namespace engine
