#include "platform/ads/simulated_ads_config.h"

#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::max();

/// Reads the fields of one JSON object, reporting each bad one with its full path.
class FieldReader {
 public:
  FieldReader(const Json& object, std::string_view file, std::string path)
      : object_(object), file_(file), path_(std::move(path)) {}

  void number(const char* key, double& out, double lo, double hi) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
      bad(key, hi == kUnbounded
                   ? "must be a number of at least " + fmtNumber(lo)
                   : "must be a number from " + fmtNumber(lo) + " to " + fmtNumber(hi));
      return;
    }
    out = v->get<double>();
  }
  void seconds(const char* key, double& out) { number(key, out, 0, kUnbounded); }
  void rate(const char* key, double& out) { number(key, out, 0, 1); }
  void flag(const char* key, bool& out) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_boolean()) return bad(key, "must be true or false");
    out = v->get<bool>();
  }
  void text(const char* key, std::string& out) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_string() || v->get<std::string>().empty())
      return bad(key, "must be a non-empty text");
    out = v->get<std::string>();
  }
  void seed(const char* key, uint64_t& out) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_number_unsigned()) return bad(key, "must be a whole number of at least 0");
    out = v->get<uint64_t>();
  }
  /// A nested object, or null (reported) when the field is there but not an object.
  const Json* object(const char* key) {
    const Json* v = find(key);
    if (v && !v->is_object()) {
      bad(key, "must be an object");
      return nullptr;
    }
    return v;
  }
  std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

 private:
  const Json* find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void bad(const char* key, const std::string& what) const {
    log::warning(std::string(file_) + ": field \"" + pathOf(key) + "\" " + what +
                 "; its default is used");
  }
  static std::string fmtNumber(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const Json& object_;
  std::string_view file_;
  std::string path_;
};

void readFormat(FieldReader& parent, const char* key, std::string_view file,
                SimulatedFormatConfig& out) {
  const Json* json = parent.object(key);
  if (!json) return;
  FieldReader r(*json, file, parent.pathOf(key));
  r.seconds("loadSeconds", out.loadSeconds);
  r.rate("fillRate", out.fillRate);
  r.rate("loadErrorRate", out.loadErrorRate);
  r.rate("displayFailureRate", out.displayFailureRate);
  r.seconds("advertSeconds", out.advertSeconds);
  r.rate("clickRate", out.clickRate);
}

void readMediation(FieldReader& root, std::string_view file, SimulatedMediationConfig& out) {
  const Json* json = root.object("mediation");
  if (!json) return;
  FieldReader r(*json, file, "mediation");
  r.seconds("initialiseSeconds", out.initialiseSeconds);
  r.flag("initialiseSucceeds", out.initialiseSucceeds);
  readFormat(r, "interstitial", file, out.interstitial);
  readFormat(r, "rewarded", file, out.rewarded);
}

void readVideo(FieldReader& root, std::string_view file, SimulatedVideoConfig& out) {
  const Json* json = root.object("video");
  if (!json) return;
  FieldReader r(*json, file, "video");
  r.flag("supported", out.supported);
  r.seconds("initialiseSeconds", out.initialiseSeconds);
  r.flag("initialiseSucceeds", out.initialiseSucceeds);
  r.text("defaultPlacement", out.defaultPlacement);
  readFormat(r, "videos", file, out.videos);
  r.rate("skipRate", out.skipRate);
  r.seconds("skipSeconds", out.skipSeconds);
}

}  // namespace

SimulatedAdsConfig parseSimulatedAdsConfig(const Json& json, std::string_view file) {
  SimulatedAdsConfig config;
  if (!json.is_object()) {
    log::warning(std::string(file) +
                 ": must hold an object; the simulated ad SDKs use their defaults");
    return config;
  }
  FieldReader root(json, file, "");
  root.seed("seed", config.seed);
  readMediation(root, file, config.mediation);
  readVideo(root, file, config.video);
  if (const Json* core = root.object("servicesCore")) {
    FieldReader r(*core, file, "servicesCore");
    r.seconds("initialiseSeconds", config.servicesCore.initialiseSeconds);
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
