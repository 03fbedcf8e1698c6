#include "ads/ad_ids.h"

#include <array>

#include "platform/core/log.h"

std::shared_ptr<const AD_IDS> AD_IDS::Localinstance;

const AD_IDS* AD_IDS::Instance() {
  if (!Localinstance) {
    engine::Loaded<AD_IDS> loaded = load();
    if (loaded.value) {
      Localinstance = std::make_shared<const AD_IDS>(std::move(*loaded.value));
    } else {
      engine::log::error(loaded.error + "; advertising is off");
    }
  }
  return Localinstance.get();
}

engine::Loaded<AD_IDS> AD_IDS::load() {
  engine::JsonLoad file = engine::loadAssetJson(kResourceFile);
  if (!file.value) return {std::nullopt, file.error};
  return parse(*file.value, engine::assetPath(kResourceFile));
}

engine::Loaded<AD_IDS> AD_IDS::parse(const engine::Json& json, std::string_view file) {
  const std::string where(file);
  if (!json.is_object()) return {std::nullopt, where + ": must hold an object of four identifiers"};
  AD_IDS ids;
  const std::array<std::pair<const char*, std::string*>, 4> fields{{
      {"aSAppBannerID", &ids.aSAppBannerID},
      {"aSAppInterstitialID", &ids.aSAppInterstitialID},
      {"aSAppRewardedID", &ids.aSAppRewardedID},
      {"aSNovaAdsID", &ids.aSNovaAdsID},
  }};
  for (const auto& [name, target] : fields) {
    auto it = json.find(name);
    if (it == json.end()) return {std::nullopt, where + ": field \"" + name + "\" is missing"};
    if (!it->is_string() || it->get<std::string>().empty())
      return {std::nullopt, where + ": field \"" + name + "\" must be a non-empty text"};
    *target = it->get<std::string>();
  }
  return {std::move(ids), {}};
}
