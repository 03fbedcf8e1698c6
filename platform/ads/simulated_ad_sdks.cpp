#include "platform/ads/simulated_ad_sdks.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
/// Each SDK draws from its own stream, so calls to one never shift the other's outcomes.
constexpr uint64_t kVideoStream = 0xA24BAED4963EE407ull;
}  // namespace

SimulatedAdSdks::SimulatedAdSdks(Engine& engine, const SimulatedAdsConfig& config)
    : mediation_(engine, config.mediation, config.seed),
      video_(engine, config.video, config.seed ^ kVideoStream),
      servicesCore_(engine, config.servicesCore) {
  engine.addService(mediation_);
  engine.addService(video_);
  engine.addService(servicesCore_);
}

// The three services leave the engine as they are destroyed.
SimulatedAdSdks::~SimulatedAdSdks() = default;

}  // namespace engine
