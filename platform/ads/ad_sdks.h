#pragma once
// Where the game finds the ad SDKs: among the engine's services. The executable or a test
// registers them (engine.addService, as SimulatedAdSdks does); the advertising controller
// looks them up at each use. A missing one reads as null.

#include "platform/ads/mediation_sdk.h"
#include "platform/ads/services_core.h"
#include "platform/ads/video_ad_network.h"
#include "platform/core/engine.h"

namespace engine {

inline MediationSdk* mediationSdk(const Engine& engine) { return engine.service<MediationSdk>(); }
inline VideoAdNetwork* videoAdNetwork(const Engine& engine) {
  return engine.service<VideoAdNetwork>();
}
inline ServicesCore* servicesCore(const Engine& engine) { return engine.service<ServicesCore>(); }

}  // namespace engine
