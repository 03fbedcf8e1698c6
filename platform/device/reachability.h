#pragma once
// Network reachability as the device reports it. Set from the command line, from settings
// or by tests; the game only reads it.

#include <optional>
#include <string_view>

namespace engine {

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

Reachability reachability();
void setReachability(Reachability r);
/// "none", "carrier" or "lan"; nothing for any other text.
std::optional<Reachability> parseReachability(std::string_view text);

}  // namespace engine
