/*
 * Each engine holds one reachability value in its own service, while parseReachability() only
 * turns text into the enum and touches no engine.
 */
#include "platform/device/reachability.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
struct ReachabilityState : EngineService {
  Reachability value = Reachability::LocalAreaNetwork;
};
}  // namespace

Reachability reachability(Engine& engine) { return engine.use<ReachabilityState>().value; }
void setReachability(Engine& engine, Reachability r) { engine.use<ReachabilityState>().value = r; }

// The match is exact, so "LAN" gives nothing and the caller picks the fallback.
std::optional<Reachability> parseReachability(std::string_view text) {
  if (text == "none") return Reachability::NotReachable;
  if (text == "carrier") return Reachability::CarrierData;
  if (text == "lan") return Reachability::LocalAreaNetwork;
  return std::nullopt;
}

}  // namespace engine
