// The device settings file, read by the game's loader.

#include "fuzz/fuzz_support.h"
#include "platform/device/device_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset("settings/device.json", data, size);
  (void)engine::loadDeviceSettings();
  return 0;
}
