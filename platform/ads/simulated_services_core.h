#pragma once
// A services core that logs its start and, after its configured delay, its readiness.
// Register with the engine (addService); it leaves the engine when either goes.

#include "platform/ads/ad_event_queue.h"
#include "platform/ads/sdk_call_log.h"
#include "platform/ads/services_core.h"
#include "platform/ads/simulated_ads_config.h"
#include "platform/core/service.h"

namespace engine {

class Engine;

class SimulatedServicesCore : public ServicesCore, public EngineService {
 public:
  SimulatedServicesCore(Engine& engine, SimulatedServicesCoreConfig config);

  void initialize(const std::string& environmentName) override;
  void update() override;

  const SdkCallLog& calls() const { return calls_; }
  bool initialized() const { return initialized_; }

 private:
  Engine& engine_;
  SimulatedServicesCoreConfig config_;
  AdEventQueue queue_{"Services core"};
  SdkCallLog calls_;
  bool started_ = false;
  bool initialized_ = false;
};

}  // namespace engine
