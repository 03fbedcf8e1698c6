// The advert identifier resource.

#include <cstdlib>

#include "ads/ad_ids.h"
#include "fuzz/fuzz_support.h"

// Aborts when the identifiers load with an empty aSAppBannerID, or when they fail to load without
// an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset(AD_IDS::kResourceFile, data, size);
  const engine::Loaded<AD_IDS> ids = AD_IDS::load();
  if (ids.value ? ids.value->aSAppBannerID.empty() : ids.error.empty()) abort();
  return 0;
}
