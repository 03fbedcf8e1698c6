/*
 * Translates advert formats to the names used in the configuration and back, with both directions
 * scanning one shared table.
 */
#include "ads/ad_network.h"

#include <array>
#include <utility>

namespace {
// A format added to the enum needs a row here and a larger array size, or parseAdNetwork rejects
// its name.
constexpr std::array<std::pair<AdNetwork, std::string_view>, 5> kNames{{
    {AdNetwork::EMPTY, "EMPTY"},
    {AdNetwork::NOVAADS, "NOVAADS"},
    {AdNetwork::NOVAADSREWARDEDVIDEO, "NOVAADSREWARDEDVIDEO"},
    {AdNetwork::AppINTERSTITIAL, "AppINTERSTITIAL"},
    {AdNetwork::AppREWARDED, "AppREWARDED"},
}};
}  // namespace

std::string adNetworkName(AdNetwork network) {
  for (const auto& [member, name] : kNames)
    if (member == network) return std::string(name);
  return std::to_string(static_cast<int32_t>(network));
}

std::optional<AdNetwork> parseAdNetwork(std::string_view name) {
  for (const auto& [member, memberName] : kNames)
    if (memberName == name) return member;
  return std::nullopt;
}
