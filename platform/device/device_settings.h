#pragma once
// The device's settings file, assets/settings/device.json: what the headless device reports
// when the command line does not say otherwise. Optional: a missing file gives the
// defaults quietly, a bad field gets one warning naming it and its default is used.
//
//   { "online": "lan" }   network reachability: "none", "carrier" or "lan"

#include "platform/data/loaded.h"
#include "platform/device/reachability.h"

namespace engine {

struct DeviceSettings {
  Reachability online = Reachability::LocalAreaNetwork;
};

/// The file's settings, a bad field warned about and left at its default; fails when the
/// file is missing (fileProblem says so), cannot be read or does not hold an object.
Loaded<DeviceSettings> loadDeviceSettings();
/// The file's settings, or the defaults: quietly when there is no file, else after a
/// warning saying why it gave none.
DeviceSettings deviceSettingsOrDefaults();

}  // namespace engine
