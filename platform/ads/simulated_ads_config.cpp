/*
 * Builds the simulated SDKs' configuration from JSON, starting from the defaults in the structs
 * and overwriting only fields that are present and valid. Small helpers each read one kind of
 * field and turn a failure into a warning, and the section readers apply them to one nested object
 * each. Only an unreadable file or a root that is not an object makes the load itself fail, and
 * `simulatedAdsConfigOrDefaults` turns even that into a warning.
 */
#include "platform/ads/simulated_ads_config.h"

#include "platform/core/log.h"
#include "platform/data/json_fields.h"
#include "platform/data/strict_fields.h"

namespace engine {
namespace {

// The simulated network takes at most an hour for anything: a longer time is a typing
// error that would leave the game waiting for ever.
constexpr double kMaxSeconds = 3600;

/// A bad field keeps its default: the reader's failure is logged with that default and
/// forgotten, so the next field is read and checked on its own.
void keepDefault(StrictFields& r, const std::string& fallback) {
  // Also called after a read that returned false, so a reader without a recorded failure must pass
  // through without a warning.
  if (!r.failed()) return;
  log::warning(r.line() + "; its default (" + fallback + ") is used");
  r.takeFailure();
}

void seconds(StrictFields& r, const char* key, double& out) {
  // The `has` test comes first so that a missing key stays quiet. The warning prints `out` as the
  // default, which relies on a failed read leaving it alone. A `loadSeconds` of 4000 exceeds 3600,
  // so it is reported and stays 0.
  if (r.has(key) && !r.number(key, out, 0, kMaxSeconds)) keepDefault(r, plainNumber(out));
}
void rate(StrictFields& r, const char* key, double& out) {
  // Both ends are allowed: 0 and 1 give outcomes that never or always happen. A `fillRate` of 1.5
  // is reported and stays 1.
  if (r.has(key) && !r.number(key, out, 0, 1)) keepDefault(r, plainNumber(out));
}
void flag(StrictFields& r, const char* key, bool& out) {
  if (r.has(key) && !r.flag(key, out)) keepDefault(r, out ? "true" : "false");
}
void text(StrictFields& r, const char* key, std::string& out) {
  if (r.has(key) && !r.name(key, out)) keepDefault(r, "\"" + out + "\"");
}
void whole(StrictFields& r, const char* key, uint64_t& out) {
  if (r.has(key) && !r.whole(key, out)) keepDefault(r, std::to_string(out));
}
/// A nested object, or null when it is missing or (with a warning) not an object.
const Json* object(StrictFields& r, const char* key) {
  // A missing section is not an error; the caller sees null and leaves its whole struct at the
  // defaults.
  if (!r.has(key)) return nullptr;
  const Json* json = r.object(key);
  if (r.failed()) {
    log::warning(r.line() + "; its defaults are used");
    // The failure has to be cleared here, because the same parent reader goes on to read the
    // sections that follow.
    r.takeFailure();
  }
  return json;
}

// Shared by the interstitial, the rewarded advert and the videos, so a field added here becomes
// available to all three.
void readFormat(StrictFields& parent, const char* key, SimulatedFormatConfig& out) {
  const Json* json = object(parent, key);
  if (!json) return;
  StrictFields r = parent.nested(*json, key);
  seconds(r, "loadSeconds", out.loadSeconds);
  rate(r, "fillRate", out.fillRate);
  rate(r, "loadErrorRate", out.loadErrorRate);
  rate(r, "displayFailureRate", out.displayFailureRate);
  seconds(r, "advertSeconds", out.advertSeconds);
  rate(r, "clickRate", out.clickRate);
}

void readMediation(StrictFields& root, SimulatedMediationConfig& out) {
  const Json* json = object(root, "mediation");
  if (!json) return;
  StrictFields r = root.nested(*json, "mediation");
  seconds(r, "initialiseSeconds", out.initialiseSeconds);
  flag(r, "initialiseSucceeds", out.initialiseSucceeds);
  readFormat(r, "interstitial", out.interstitial);
  readFormat(r, "rewarded", out.rewarded);
}

void readVideo(StrictFields& root, SimulatedVideoConfig& out) {
  const Json* json = object(root, "video");
  if (!json) return;
  StrictFields r = root.nested(*json, "video");
  flag(r, "supported", out.supported);
  seconds(r, "initialiseSeconds", out.initialiseSeconds);
  flag(r, "initialiseSucceeds", out.initialiseSucceeds);
  text(r, "defaultPlacement", out.defaultPlacement);
  readFormat(r, "videos", out.videos);
  rate(r, "skipRate", out.skipRate);
  seconds(r, "skipSeconds", out.skipSeconds);
}

}  // namespace

Loaded<SimulatedAdsConfig> parseSimulatedAdsConfig(const Json& json, std::string_view file) {
  StrictFields root(json, file);
  // This check must precede the field reads, since they look up keys in the root.
  if (!json.is_object()) {
    root.fail("", "must hold an object");
    return Loaded<SimulatedAdsConfig>::failure(root.line());
  }
  // Starts out holding every default, so a reader that returns early leaves a usable section
  // behind.
  SimulatedAdsConfig config;
  whole(root, "seed", config.seed);
  readMediation(root, config.mediation);
  readVideo(root, config.video);
  if (const Json* core = object(root, "servicesCore")) {
    StrictFields r = root.nested(*core, "servicesCore");
    seconds(r, "initialiseSeconds", config.servicesCore.initialiseSeconds);
  }
  Loaded<SimulatedAdsConfig> out;
  out.value = std::move(config);
  return out;
}

Loaded<SimulatedAdsConfig> loadSimulatedAdsConfig(std::string_view relative) {
  JsonLoad load = loadAssetJson(relative);
  if (!load.value) return Loaded<SimulatedAdsConfig>::failureOf(load);
  // The full asset path is passed only to name the file in warnings.
  return parseSimulatedAdsConfig(*load.value, assetPath(relative));
}

SimulatedAdsConfig simulatedAdsConfigOrDefaults(std::string_view relative) {
  Loaded<SimulatedAdsConfig> config = loadSimulatedAdsConfig(relative);
  if (config) return std::move(*config.value);
  log::warning(config.error + "; the simulated ad SDKs use their defaults");
  return {};
}

}  // namespace engine
