#pragma once
// The device's settings file, assets/settings/device.json: what the headless device reports
// when the command line does not say otherwise. Optional: a missing file gives the
// defaults, a bad field gets one warning naming it and its default is used.
//
//   { "online": "lan" }   network reachability: "none", "carrier" or "lan"

#include "platform/device/reachability.h"

namespace engine {

struct DeviceSettings {
  Reachability online = Reachability::LocalAreaNetwork;
};

DeviceSettings loadDeviceSettings();

}  // namespace engine
