// The simulated ad SDKs' behaviour file: whatever it holds, times and rates stay in range.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/ads/simulated_ads_config.h"

namespace {
// Writes the input as ads/sdk.json, loads the configuration and aborts when a checked time is
// outside 0 to 3600 seconds, a rate is outside 0 to 1, or the default placement is empty. Both
// comparisons in the range check are false for NaN, so a NaN aborts too.
bool inRange(double v, double lo, double hi) { return v >= lo && v <= hi; }
bool sound(const engine::SimulatedFormatConfig& f) {
  return inRange(f.loadSeconds, 0, 3600) && inRange(f.advertSeconds, 0, 3600) &&
         inRange(f.fillRate, 0, 1) && inRange(f.loadErrorRate, 0, 1) &&
         inRange(f.displayFailureRate, 0, 1) && inRange(f.clickRate, 0, 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset("ads/sdk.json", data, size);
  const engine::SimulatedAdsConfig c = engine::simulatedAdsConfigOrDefaults();
  if (!sound(c.mediation.interstitial) || !sound(c.mediation.rewarded) || !sound(c.video.videos) ||
      !inRange(c.video.skipRate, 0, 1) || !inRange(c.video.skipSeconds, 0, 3600) ||
      !inRange(c.servicesCore.initialiseSeconds, 0, 3600) || c.video.defaultPlacement.empty())
    abort();
  return 0;
}
