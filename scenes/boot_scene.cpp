// Scene 0: the boot screen with its loading bar and percentage, the controller that
// opens the menu, and the advertising controller (kept for the whole run).

#include "flow/loading.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ad_manager_object.h"
#include "scenes/game_scenes.h"

namespace scenes {

void buildBootScene(engine::Engine& engine) {
  engine::Object& canvas = engine.createObject("Canvas");
  engine::Object& bar = engine.createObject("LoadingBar", &canvas);
  auto& barImage = bar.add<engine::Image>();
  barImage.sprite = "loading_bar";
  barImage.setFillAmount(0.0f);
  engine::Object& text = engine.createObject("LoadingText", &canvas);
  auto& label = text.add<engine::Text>("0%");

  engine::Object& controller = engine.createObject("Loading");
  auto& loading = controller.add<Loading>();
  loading.loadingBar = &barImage;
  loading.LoadingText = &label;

  addAdManager(engine);
}

}  // namespace scenes
