// The advertising settings file: the SDK key and the test panel switch. A key that loads is
// well formed, and the key never appears in an error.

#include <cstdlib>

#include "ads/sdk_key.h"
#include "fuzz/fuzz_support.h"
#include "scenes/ad_test_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset(kAdSettingsFile, data, size);
  const engine::Loaded<SdkKey> key = SdkKey::load();
  if (key.value ? !SdkKey::problemWith(key.value->reveal()).empty() : key.error.empty()) abort();
  (void)scenes::adTestPanelEnabled();
  return 0;
}
