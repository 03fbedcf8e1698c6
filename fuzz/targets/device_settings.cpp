// The device settings file, read by the game's loader.

#include "platform/device/device_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset("settings/device.json", data, size);
  (void)engine::deviceSettingsOrDefaults();
  return 0;
}
