#include "platform/device/device_settings.h"

#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/data/strict_fields.h"

namespace engine {

namespace {
constexpr const char* kFile = "settings/device.json";
}

DeviceSettings loadDeviceSettings() {
  DeviceSettings settings;
  JsonLoad load = loadAssetJson(kFile);
  if (load.fileProblem == FileProblem::Missing) return settings;
  if (!load.value) {
    log::warning(load.error + "; using the default device settings");
    return settings;
  }
  StrictFields r(*load.value, assetPath(kFile));
  if (!load.value->is_object()) {
    r.fail("", "not an object");
    log::warning(r.line() + "; using the default device settings");
    return settings;
  }
  if (!r.has("online")) return settings;
  std::string online;
  const char* kWhat = "must be \"none\", \"carrier\" or \"lan\"";
  if (r.text("online", online, kWhat)) {
    if (std::optional<Reachability> parsed = parseReachability(online))
      settings.online = *parsed;
    else
      r.fail("online", kWhat);
  }
  if (r.failed()) log::warning(r.line() + "; using \"lan\"");
  return settings;
}

}  // namespace engine
