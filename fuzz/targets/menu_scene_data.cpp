// The menu scene's data file: it loads or names what is wrong, and what it loads is in range.

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "menu/menu_scene_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset(kMenuSceneDataFile, data, size);
  const MenuSceneDataParse parsed = loadMenuSceneData();
  if (parsed.value) {
    const MenuSceneData& d = *parsed.value;
    if (d.truckPrices.size() != MenuSceneData::kTruckCount) abort();
    for (int price : d.truckPrices)
      if (price < 0) abort();
    if (!(d.clickSeconds >= 0 && d.clickSeconds <= MenuSceneData::kMaxClickSeconds)) abort();
    if (!(d.showroomRotationSpeed >= 0 &&
          d.showroomRotationSpeed <= MenuSceneData::kMaxShowroomRotationSpeed))
      abort();
  } else if (parsed.error.empty()) {
    abort();
  }
  return 0;
}
