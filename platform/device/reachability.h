#pragma once
// Network reachability as the device reports it, kept by each engine. Set from the command
// line, from settings or by tests; the game only reads it. A fresh engine reads
// LocalAreaNetwork.

#include <optional>
#include <string_view>

namespace engine {

class Engine;

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

Reachability reachability(Engine& engine);
void setReachability(Engine& engine, Reachability r);
/// "none", "carrier" or "lan"; nothing for any other text.
std::optional<Reachability> parseReachability(std::string_view text);

}  // namespace engine
