#pragma once
// The real menu scene on a test engine: simulated clock, in-memory prefs, captured log,
// input service, and the class-wide values of the menu and the cameras put back to their
// start before and after each test (everything else lives in the fresh engine).

#include <gtest/gtest.h>

#include <string_view>

#include "cameras/touch_cam.h"
#include "flow/saved_progress.h"
#include "menu/level_carousel.h"
#include "menu/main_menu.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/back_key.h"
#include "scenes/game_scenes.h"
#include "tests/support/scene_fixture.h"

namespace menu_test {

/// A panel fade at speed 0.7 takes about 1.43 s; this many 1/60 s frames cover it and the
/// completion that follows it.
inline constexpr int kFadeFrames = 100;
inline constexpr const char* kClickClip = "button_click";

class MenuSceneTest : public testing_support::SceneTest {
 protected:
  MenuSceneTest() { resetMenu(); }
  ~MenuSceneTest() override { resetMenu(); }

  static void resetMenu() {
    mainmenu::resetClassValues();
    TouchCam::resetClassValues();
  }

  /// Builds the menu scene and runs its first frame, in which its components start.
  void openMenu() {
    game->loadScene(scenes::kMenu);
    frames(1);
    if (!mainmenu::instance) failNotStarted("the menu controller");
  }

  void pressBack() {
    engine::input::pressBackKey(*game);
    frames(1);
  }
  void settle() { frames(kFadeFrames); }

  mainmenu& menu() { return *mainmenu::instance; }
  LevelCarousel& carousel() { return *game->findFirst<LevelCarousel>(); }
  size_t clicks() { return mixer().count(engine::AudioEventKind::OneShot, kClickClip); }
  /// Clicks played on the source of the object at `path` ("MainMenu" or "MainMenu/Adio").
  size_t clicksOn(std::string_view path) {
    size_t n = 0;
    for (const engine::AudioEvent& e : mixer().events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == kClickClip && e.source == path)
        ++n;
    return n;
  }
  int selectedCell() { return carousel().context ? carousel().context->SelectedIndex() : -1; }
};

}  // namespace menu_test
