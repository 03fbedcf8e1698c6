// Screen layout files: whatever the file holds, every element asked for gets a rectangle of
// finite numbers and the file's own elements are all reported on.

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/ui/screen_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset("menu/menu_layout.json", data, size);
  engine::ScreenLayout layout = engine::ScreenLayout::load("menu/menu_layout.json");
  for (const char* name : {"mainPanel", "mainPanel/play", "e", ""}) {
    const engine::ScreenRect r = layout.rect(name);
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !(r.width >= 0) || !(r.height >= 0)) abort();
    (void)layout.look(name, "button");
  }
  layout.reportUnused();
  return 0;
}
