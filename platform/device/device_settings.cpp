#include "platform/device/device_settings.h"

#include "platform/core/log.h"
#include "platform/data/json_file.h"

namespace engine {

namespace {
constexpr const char* kFile = "settings/device.json";
}

DeviceSettings loadDeviceSettings() {
  DeviceSettings settings;
  JsonLoad load = loadAssetJson(kFile);
  if (load.fileProblem == FileProblem::Missing) return settings;
  if (!load.value || !load.value->is_object()) {
    log::warning((load.value ? assetPath(kFile) + ": not an object" : load.error) +
                 "; using the default device settings");
    return settings;
  }
  const Json& root = *load.value;
  if (auto it = root.find("online"); it != root.end()) {
    std::optional<Reachability> online =
        it->is_string() ? parseReachability(it->get<std::string>()) : std::nullopt;
    if (online) {
      settings.online = *online;
    } else {
      log::warning(assetPath(kFile) +
                   ": field \"online\" must be \"none\", \"carrier\" or \"lan\"; using \"lan\"");
    }
  }
  return settings;
}

}  // namespace engine
