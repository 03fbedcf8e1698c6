// Scene 0: the boot screen with its loading bar and percentage, the controller that
// opens the menu, and the advertising controller (kept for the whole run). Where the
// picture behind, the title, the bar and the percentage sit, and how they look, comes from
// the boot screen's layout file (boot/boot_layout.json).

#include "flow/loading.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/text.h"
#include "scenes/ad_manager_object.h"
#include "scenes/game_scenes.h"
#include "scenes/screen_elements.h"

namespace scenes {

void buildBootScene(engine::Engine& engine) {
  ScreenElements screen(engine, engine::ScreenLayout::load("boot/boot_layout.json"));
  engine::Object& canvas = screen.root("Canvas");
  screen.element("Backdrop", canvas, true, "picture").add<engine::Image>();
  screen.element("Title", canvas, true, "label").add<engine::Text>("SKYHAUL");
  auto& barImage = screen.element("LoadingBar", canvas, true, "picture").add<engine::Image>();
  barImage.setFillAmount(0.0f);
  auto& label = screen.element("LoadingText", canvas, true, "label").add<engine::Text>("0%");
  screen.finish();

  engine::Object& controller = engine.createObject("Loading");
  auto& loading = controller.add<Loading>();
  loading.loadingBar = &barImage;
  loading.LoadingText = &label;

  addAdManager(engine);
}

}  // namespace scenes
