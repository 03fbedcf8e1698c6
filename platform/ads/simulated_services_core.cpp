/*
 * Runs a one-way start: the first initialize posts a delayed event, and the first update at or
 * after its due real time delivers it and sets initialized_.
 */
#include "platform/ads/simulated_services_core.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

SimulatedServicesCore::SimulatedServicesCore(Engine& engine, SimulatedServicesCoreConfig config)
    : engine_(engine), config_(config) {}

void SimulatedServicesCore::initialize(const std::string& environmentName) {
  calls_.add("initialize", environmentName, engine_.clock().realTime(), engine_.clock().time());
  // A repeated call is still recorded above but posts no second event.
  if (started_) return;
  started_ = true;
  log::info("[Services core] initialising for environment \"" + environmentName + "\"");
  queue_.post(engine_.clock().realTime() + config_.initialiseSeconds, [this] {
    initialized_ = true;
    log::info("[Services core] initialised");
  });
}

void SimulatedServicesCore::update() { queue_.deliverDue(engine_.clock().realTime()); }

}  // namespace engine
