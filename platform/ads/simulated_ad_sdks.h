#pragma once
// The simulated ad SDKs of a run, together: builds the mediation SDK, the video-ad network
// and the services core from one configuration and adds them to the engine's services,
// where the game looks them up (ad_sdks.h). Destroying the bundle takes them out again.

#include "platform/ads/simulated_ads_config.h"
#include "platform/ads/simulated_mediation_sdk.h"
#include "platform/ads/simulated_services_core.h"
#include "platform/ads/simulated_video_ad_network.h"

namespace engine {

class Engine;

class SimulatedAdSdks {
 public:
  SimulatedAdSdks(Engine& engine, const SimulatedAdsConfig& config);
  ~SimulatedAdSdks();
  SimulatedAdSdks(const SimulatedAdSdks&) = delete;
  SimulatedAdSdks& operator=(const SimulatedAdSdks&) = delete;

  SimulatedMediationSdk& mediation() { return mediation_; }
  SimulatedVideoAdNetwork& video() { return video_; }
  SimulatedServicesCore& servicesCore() { return servicesCore_; }

 private:
  SimulatedMediationSdk mediation_;
  SimulatedVideoAdNetwork video_;
  SimulatedServicesCore servicesCore_;
};

}  // namespace engine
