// The store links file: every link it keeps is one the link opener accepts.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "menu/menu_scene_data.h"
#include "platform/device/url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset(kStoreLinksFile, data, size);
  const StoreLinks links = storeLinksOrNone();
  for (const std::string* link :
       {&links.RateUsLink, &links.MoreGamesLink, &links.PromoLink1, &links.PromoLink2})
    if (!link->empty() && !engine::isOpenableURL(*link)) abort();
  return 0;
}
