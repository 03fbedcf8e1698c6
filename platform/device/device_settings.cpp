/*
 * Reads one optional field of a JSON asset into settings that begin at their defaults.
 * loadDeviceSettings() fails only when the file yields no object, while a bad field is logged and
 * the load still succeeds. deviceSettingsOrDefaults() turns such a failure into default settings,
 * so its callers have no error to handle.
 */
#include "platform/device/device_settings.h"

#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/data/strict_fields.h"

namespace engine {

namespace {
constexpr const char* kFile = "settings/device.json";
}

Loaded<DeviceSettings> loadDeviceSettings() {
  JsonLoad load = loadAssetJson(kFile);
  if (!load.value) return Loaded<DeviceSettings>::failureOf(load);
  StrictFields r(*load.value, assetPath(kFile));
  if (!load.value->is_object()) {
    r.fail("", "not an object");
    return Loaded<DeviceSettings>::failure(r.line());
  }
  Loaded<DeviceSettings> out;
  // The settings exist with their defaults before any field is looked at, so returning early for
  // an absent "online" still hands back a usable value.
  DeviceSettings& settings = out.value.emplace();
  if (!r.has("online")) return out;
  std::string online;
  const char* kWhat = "must be \"none\", \"carrier\" or \"lan\"";
  if (r.text("online", online, kWhat)) {
    if (std::optional<Reachability> parsed = parseReachability(online))
      settings.online = *parsed;
    else
      r.fail("online", kWhat);
  }
  if (r.failed()) log::warning(r.line() + "; using \"lan\"");
  return out;
}

DeviceSettings deviceSettingsOrDefaults() {
  Loaded<DeviceSettings> settings = loadDeviceSettings();
  if (settings) return *settings.value;
  if (settings.fileProblem != FileProblem::Missing)
    log::warning(settings.error + "; using the default device settings");
  return {};
}

}  // namespace engine
