#pragma once
// The advert identifier resource "AD_IDS": the mediation SDK's three ad-unit identifiers
// and the video-ad network's game identifier. The values live in the resource file
// (resources/AD_IDS.json in the asset folder), never in the code.

#include <memory>
#include <string>
#include <string_view>

#include "platform/data/json_file.h"
#include "platform/data/loaded.h"

class AD_IDS {
 public:
  std::string aSAppBannerID;
  std::string aSAppInterstitialID;
  std::string aSAppRewardedID;
  std::string aSNovaAdsID;

  /// Cache of the loaded resource; empty until first use (and after a failed load).
  static std::shared_ptr<const AD_IDS> Localinstance;

  /// The resource, loaded on first use; null when it is missing or malformed, in which
  /// case one line naming the file and the field has been logged.
  static const AD_IDS* Instance();

  static constexpr std::string_view kResourceFile = "resources/AD_IDS.json";
  /// Reads the resource file; every identifier must be a non-empty text.
  static engine::Loaded<AD_IDS> load();
  static engine::Loaded<AD_IDS> parse(const engine::Json& json, std::string_view file);
};
