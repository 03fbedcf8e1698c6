// Scene 0: the boot screen with its loading bar and percentage, the controller that
// opens the menu, and the advertising controller (kept for the whole run).

#include "flow/loading.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ad_manager_object.h"
#include "scenes/game_scenes.h"

namespace scenes {

void buildBootScene(engine::Engine& engine) {
  // On the 1920 x 1080 reference screen, origin lower left: the picture behind, the title,
  // the bar along the bottom and the percentage above it.
  engine::Object& canvas = engine.createObject("Canvas");
  engine::Object& backdrop = engine.createObject("Backdrop", &canvas);
  backdrop.add<engine::RectTransform>(0.0f, 0.0f, 1920.0f, 1080.0f);
  backdrop.add<engine::Image>().sprite = "loading_screen";
  engine::Object& title = engine.createObject("Title", &canvas);
  title.add<engine::RectTransform>(360.0f, 600.0f, 1200.0f, 240.0f);
  title.add<engine::Text>("SKYHAUL");
  engine::Object& bar = engine.createObject("LoadingBar", &canvas);
  bar.add<engine::RectTransform>(360.0f, 150.0f, 1200.0f, 45.0f);
  auto& barImage = bar.add<engine::Image>();
  barImage.sprite = "loading_bar";
  barImage.setFillAmount(0.0f);
  engine::Object& text = engine.createObject("LoadingText", &canvas);
  text.add<engine::RectTransform>(810.0f, 210.0f, 300.0f, 75.0f);
  auto& label = text.add<engine::Text>("0%");

  engine::Object& controller = engine.createObject("Loading");
  auto& loading = controller.add<Loading>();
  loading.loadingBar = &barImage;
  loading.LoadingText = &label;

  addAdManager(engine);
}

}  // namespace scenes
