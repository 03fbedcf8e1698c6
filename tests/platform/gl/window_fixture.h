#pragma once
// The real game in a real window on the test display: the game's scenes, an in-memory
// store, simulated adverts, the input service and the desktop front end, stepped on the
// simulated clock (each frame draws, swaps and takes the window's events, as in a player's
// run). Pixels are read back from what the last frame drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cameras/touch_cam.h"
#include "flow/game_play.h"
#include "flow/player_script.h"
#include "flow/respawn.h"
#include "flow/truck_driver_input.h"
#include "menu/main_menu.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gl/desktop.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_fit.h"
#include "scenes/game_scenes.h"
#include "tests/support/test_display.h"

namespace window_test {

using Rgb = std::array<int, 3>;

/// Picture of one frame: RGBA rows from the top.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Rgb at(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  /// Distinct colours on a grid of samples over the whole frame (a blank frame has one).
  size_t colours() const;
};

inline int difference(Rgb a, Rgb b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
inline int brightness(Rgb c) { return c[0] + c[1] + c[2]; }
inline std::string show(Rgb c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;  // half the reference screen

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testing_support::useTestDisplay(error)) << error;
    resetClassValues();
    engine::log::setEcho(false);
    openGame(options());
  }
  void TearDown() override {
    closeGame();
    resetClassValues();
    engine::log::setEcho(true);
  }
  static void resetClassValues() { scenes::resetClassValues(); }

  void openGame(engine::gl::DesktopOptions options = defaultOptions()) {
    game = std::make_unique<engine::Engine>();
    engine::setPrefs(*game, &store);
    scenes::registerGameScenes(*game);
    game->use<engine::InputService>();
    ads = std::make_unique<engine::SimulatedAdSdks>(*game, engine::simulatedAdsConfigOrDefaults());
    std::string error;
    desktop = engine::gl::Desktop::open(*game, options, error);
    ASSERT_TRUE(desktop) << error;
  }
  void closeGame() {
    desktop.reset();
    ads.reset();
    game.reset();
  }
  /// What the test's window is like (the default: kWidth x kHeight, no vsync).
  virtual engine::gl::DesktopOptions options() const { return defaultOptions(); }
  static engine::gl::DesktopOptions defaultOptions() {
    engine::gl::DesktopOptions o;
    o.window.width = kWidth;
    o.window.height = kHeight;
    o.window.vsync = false;
    o.playerInput = true;
    o.drawFrames = false;  // software drawing is slow; frames are drawn where a test looks
    return o;
  }

  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) game->frame(seconds);
  }
  template <class F>
  bool framesUntil(F&& done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) game->frame(1.0 / 60.0);
    return done();
  }

  engine::Object& object(std::string_view nameOrPath) {
    engine::script::Lookup found = engine::script::findObject(*game, nameOrPath);
    if (!found.object) throw std::runtime_error(found.error);
    return *found.object;
  }
  bool shown(std::string_view nameOrPath) { return object(nameOrPath).activeInHierarchy(); }

  /// Draws the current state again and reads it back.
  Frame capture() {
    desktop->render();
    return {desktop->window().width(), desktop->window().height(), desktop->readPixels()};
  }
  /// Where a point of the reference screen (origin lower left) is in window pixels from the
  /// top left, as the mouse reports it.
  std::array<int, 2> windowPixel(engine::Vec2 reference) const {
    const auto fit =
        engine::ScreenFit::forWindow(desktop->window().width(), desktop->window().height());
    const engine::Vec2 w = fit.toWindow(reference);
    return {static_cast<int>(w.x), desktop->window().height() - 1 - static_cast<int>(w.y)};
  }
  std::array<int, 2> centreOf(std::string_view nameOrPath) {
    return windowPixel(object(nameOrPath).get<engine::RectTransform>()->center());
  }

  /// Boots from scene 0 until the menu's main panel is shown and its fade has ended.
  void bootToMenu() {
    game->loadScene(scenes::kBoot);
    ASSERT_TRUE(framesUntil([&] { return game->activeScene() == scenes::kMenu; }))
        << "the menu never opened";
    frames(120);  // the panel's fade-in
    ASSERT_TRUE(shown("mainPanel"));
  }

  engine::MemoryPrefStore store;
  engine::LogCapture logs;
  std::unique_ptr<engine::Engine> game;
  std::unique_ptr<engine::SimulatedAdSdks> ads;
  std::unique_ptr<engine::gl::Desktop> desktop;
};

inline size_t Frame::colours() const {
  std::vector<uint32_t> seen;
  for (int y = 0; y < height; y += 9)
    for (int x = 0; x < width; x += 9) {
      const Rgb c = at(x, y);
      const uint32_t key = static_cast<uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return seen.size();
}

}  // namespace window_test
