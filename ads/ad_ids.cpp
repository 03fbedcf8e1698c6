/*
 * Loads the advert identifiers from their JSON asset and keeps one shared copy of them. Instance
 * calls load, which reads the file and hands its content to parse. A failure at either step comes
 * back as text, which Instance logs before it returns null.
 */
#include "ads/ad_ids.h"

#include "platform/core/log.h"
#include "platform/data/strict_fields.h"

std::shared_ptr<const AD_IDS> AD_IDS::Localinstance;

const AD_IDS* AD_IDS::Instance() {
  // Only a success is cached, so after a failure the next call reads the file and logs again.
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
  if (!file.value) return engine::Loaded<AD_IDS>::failureOf(file);
  return parse(*file.value, engine::assetPath(kResourceFile));
}

engine::Loaded<AD_IDS> AD_IDS::parse(const engine::Json& json, std::string_view file) {
  engine::StrictFields r(json, file);
  if (!json.is_object()) {
    r.fail("", "must hold an object of four identifiers");
    return engine::Loaded<AD_IDS>::failure(r.line());
  }
  AD_IDS ids;
  r.name("aSAppBannerID", ids.aSAppBannerID);
  r.name("aSAppInterstitialID", ids.aSAppInterstitialID);
  r.name("aSAppRewardedID", ids.aSAppRewardedID);
  r.name("aSNovaAdsID", ids.aSNovaAdsID);
  if (r.failed()) return engine::Loaded<AD_IDS>::failure(r.line());
  return {std::move(ids), {}};
}
