#pragma once
// The advert formats a sequence can name, stored as a 32-bit signed integer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class AdNetwork : int32_t {
  EMPTY = -1,                // no advert
  NOVAADS = 0,               // video of the video-ad network, placement "video"
  NOVAADSREWARDEDVIDEO = 1,  // rewarded video of the video-ad network, placement "rewardedVideo"
  AppINTERSTITIAL = 2,       // interstitial of the ad mediation SDK
  AppREWARDED = 3,           // rewarded advert of the ad mediation SDK
};

/// The member's name ("AppINTERSTITIAL"); any other stored value as its decimal number.
std::string adNetworkName(AdNetwork network);
/// The member called `name` exactly; nothing for any other text.
std::optional<AdNetwork> parseAdNetwork(std::string_view name);
