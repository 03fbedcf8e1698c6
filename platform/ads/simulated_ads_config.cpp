#include "platform/ads/simulated_ads_config.h"

#include "platform/core/log.h"
#include "platform/data/json_fields.h"

namespace engine {
namespace {

// The simulated network takes at most an hour for anything: a longer time is a typing
// error that would leave the game waiting for ever.
constexpr double kMaxSeconds = 3600;

void seconds(JsonFields& r, const char* key, double& out) { r.number(key, out, 0, kMaxSeconds); }
void rate(JsonFields& r, const char* key, double& out) { r.number(key, out, 0, 1); }

void readFormat(JsonFields& parent, const char* key, SimulatedFormatConfig& out) {
  const Json* json = parent.object(key);
  if (!json) return;
  JsonFields r = parent.nested(*json, key);
  seconds(r, "loadSeconds", out.loadSeconds);
  rate(r, "fillRate", out.fillRate);
  rate(r, "loadErrorRate", out.loadErrorRate);
  rate(r, "displayFailureRate", out.displayFailureRate);
  seconds(r, "advertSeconds", out.advertSeconds);
  rate(r, "clickRate", out.clickRate);
}

void readMediation(JsonFields& root, SimulatedMediationConfig& out) {
  const Json* json = root.object("mediation");
  if (!json) return;
  JsonFields r = root.nested(*json, "mediation");
  seconds(r, "initialiseSeconds", out.initialiseSeconds);
  r.flag("initialiseSucceeds", out.initialiseSucceeds);
  readFormat(r, "interstitial", out.interstitial);
  readFormat(r, "rewarded", out.rewarded);
}

void readVideo(JsonFields& root, SimulatedVideoConfig& out) {
  const Json* json = root.object("video");
  if (!json) return;
  JsonFields r = root.nested(*json, "video");
  r.flag("supported", out.supported);
  seconds(r, "initialiseSeconds", out.initialiseSeconds);
  r.flag("initialiseSucceeds", out.initialiseSucceeds);
  r.text("defaultPlacement", out.defaultPlacement);
  readFormat(r, "videos", out.videos);
  rate(r, "skipRate", out.skipRate);
  seconds(r, "skipSeconds", out.skipSeconds);
}

}  // namespace

SimulatedAdsConfig parseSimulatedAdsConfig(const Json& json, std::string_view file) {
  SimulatedAdsConfig config;
  if (!json.is_object()) {
    log::warning(std::string(file) +
                 ": must hold an object; the simulated ad SDKs use their defaults");
    return config;
  }
  JsonFields root(json, file);
  root.whole("seed", config.seed);
  readMediation(root, config.mediation);
  readVideo(root, config.video);
  if (const Json* core = root.object("servicesCore")) {
    JsonFields r = root.nested(*core, "servicesCore");
    seconds(r, "initialiseSeconds", config.servicesCore.initialiseSeconds);
  }
  return config;
}

SimulatedAdsConfig loadSimulatedAdsConfig(std::string_view relative) {
  JsonLoad load = loadAssetJson(relative);
  if (!load.value) {
    log::warning(load.error + "; the simulated ad SDKs use their defaults");
    return {};
  }
  return parseSimulatedAdsConfig(*load.value, assetPath(relative));
}

}  // namespace engine
