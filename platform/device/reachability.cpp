#include "platform/device/reachability.h"

namespace engine {
namespace {
Reachability g_reachability = Reachability::LocalAreaNetwork;
}

Reachability reachability() { return g_reachability; }
void setReachability(Reachability r) { g_reachability = r; }

std::optional<Reachability> parseReachability(std::string_view text) {
  if (text == "none") return Reachability::NotReachable;
  if (text == "carrier") return Reachability::CarrierData;
  if (text == "lan") return Reachability::LocalAreaNetwork;
  return std::nullopt;
}

}  // namespace engine
