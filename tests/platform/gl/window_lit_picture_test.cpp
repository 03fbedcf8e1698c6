// The 3D picture stays lit as a player goes on: the showroom for half a minute, the carousel,
// the settings panel, the menu after coming back from a level, half a minute of flight in each
// of the aeroplane's camera views and half a minute of driving. Every few seconds of the
// simulated clock two frames are drawn in a row (the second is the one looked at, as a player
// sees it after the first) and the 3D part of it, the lower two thirds of the window outside
// the UI's rectangles, must not be mostly pure black: the cleared screen showing through
// where the scene should be.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/driving_bot.h"
#include "bots/flying_bot.h"
#include "platform/gl/synthetic_events.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/level_file.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using engine::RectTransform;
using window_test::Frame;
using window_test::WindowTest;

constexpr int kStep = 4;                  // sample every 4th pixel of every 4th row
constexpr double kMostlyBlack = 0.5;      // share of pure black samples that fails a frame
constexpr double kLeastSceneShare = 0.2;  // of the lower two thirds left to look at

/// What a frame's 3D part is made of: samples looked at and those pure black.
struct SceneShare {
  int samples = 0, black = 0, region = 0;
  double blackShare() const { return samples ? static_cast<double>(black) / samples : 0; }
};

class LitPictureTest : public WindowTest {
 protected:
  /// Window rectangles (left, top, right, bottom) of the UI elements drawn now; panels that
  /// hold most of the screen are left out, they are containers or cover the scene anyway.
  std::vector<std::array<int, 4>> uiRectangles() {
    std::vector<std::array<int, 4>> out;
    for (const RectTransform* r : game->findAll<RectTransform>()) {
      const engine::Object& o = r->object();
      if (!o.activeInHierarchy()) continue;
      const auto* image = o.get<engine::Image>();
      const bool drawn = (image && !image->sprite.empty()) || o.get<engine::Text>() ||
                         o.get<engine::Slider>() || o.get<engine::Scrollbar>();
      if (!drawn || r->width * r->height > 0.5f * 1920 * 1080) continue;
      const auto topLeft = windowPixel({r->x, r->y + r->height});
      const auto bottomRight = windowPixel({r->x + r->width, r->y});
      out.push_back({topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]});
    }
    return out;
  }

  SceneShare sceneShare(const Frame& f) {
    const auto ui = uiRectangles();
    SceneShare s;
    for (int y = f.height / 3; y < f.height; y += kStep)
      for (int x = 0; x < f.width; x += kStep) {
        ++s.region;
        bool underUi = false;
        for (const auto& r : ui)
          underUi = underUi || (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]);
        if (underUi) continue;
        ++s.samples;
        const window_test::Rgb c = f.at(x, y);
        s.black += c[0] <= 2 && c[1] <= 2 && c[2] <= 2;
      }
    return s;
  }

  /// Two frames in a row, the second looked at.
  void expectLit(const std::string& where) {
    desktop->render();
    const Frame f = capture();
    const SceneShare s = sceneShare(f);
    ASSERT_GE(s.samples, static_cast<int>(s.region * kLeastSceneShare))
        << where << ": the UI covers the 3D picture";
    EXPECT_LT(s.blackShare(), kMostlyBlack) << where << ": " << s.black << " of " << s.samples
                                            << " samples of the 3D picture are pure black";
  }

  /// Runs `seconds` of the simulated clock, looking at a frame every `every` seconds.
  void watch(const std::string& what, double seconds, double every = 3.0) {
    for (double t = every; t <= seconds + 1e-9; t += every) {
      frames(static_cast<int>(every * 60));
      std::ostringstream where;
      where << what << " at " << t << " s";
      expectLit(where.str());
    }
  }

  void click(const std::string& name) {
    const auto at = centreOf(name);
    engine::gl::pushClick(desktop->window(), at[0], at[1]);
  }

  void startLevel(int level) {
    mainmenu::currentlevel = level;
    mainmenu::currentTruck = 0;
    game->loadScene(scenes::kGameplay);
    ASSERT_TRUE(framesUntil(
        [&] { return game->activeScene() == scenes::kGameplay && shown("StartPanel"); }, 300));
    click("StartOK");
    ASSERT_TRUE(framesUntil([&] { return !shown("StartPanel"); }, 300))
        << "the start panel's OK was not pressed";
  }
};

TEST_F(LitPictureTest, ShowroomForHalfAMinute) {
  bootToMenu();
  expectLit("the menu");
  click("play");
  ASSERT_TRUE(
      framesUntil([&] { return shown("TruckSelectionPanel") && !shown("mainPanel"); }, 300));
  watch("the showroom", 30);
}

TEST_F(LitPictureTest, CarouselAndSettings) {
  bootToMenu();
  click("play");
  ASSERT_TRUE(
      framesUntil([&] { return shown("TruckSelectionPanel") && !shown("mainPanel"); }, 300));
  click("playButtonTruck");
  ASSERT_TRUE(framesUntil(
      [&] { return shown("LevelSelectionPanel") && !shown("TruckSelectionPanel"); }, 300));
  watch("the carousel", 12);
  click("LevelSelectionPanel/back");
  ASSERT_TRUE(framesUntil([&] { return !shown("LevelSelectionPanel"); }, 300));
  frames(60);
  click("TruckSelectionPanel/back");
  ASSERT_TRUE(
      framesUntil([&] { return shown("mainPanel") && !shown("TruckSelectionPanel"); }, 300));
  frames(60);
  click("setting");
  ASSERT_TRUE(framesUntil([&] { return shown("settingPanel"); }, 300))
      << "the settings panel did not open";
  watch("the settings panel", 12);
}

TEST_F(LitPictureTest, DrivingForHalfAMinuteThenTheMenu) {
  const LevelParse file = loadLevelFile(3);
  ASSERT_TRUE(file.value) << file.error;
  startLevel(3);
  {
    bots::DrivingBot bot(*game, file.value->route);
    watch("driving level 3", 30);
  }
  click("VehicleUI/GamePauseButton");
  ASSERT_TRUE(framesUntil([&] { return shown("PausePannel"); }, 300))
      << "the pause panel did not open";
  expectLit("the pause panel");
  click("PausePannel/MainMenu");
  ASSERT_TRUE(framesUntil([&] { return game->activeScene() == scenes::kMenu; }, 600))
      << "the menu never opened";
  watch("the menu after the level", 12);
}

class LitFlightTest : public LitPictureTest, public ::testing::WithParamInterface<int> {};

TEST_P(LitFlightTest, HalfAMinuteInTheCameraView) {
  const int view = GetParam();
  startLevel(1);
  for (int k = 0; k < view; ++k) {
    click("Aerocam");
    frames(5);
  }
  const char* names[] = {"AirCamBehind", "AirCamCockpit", "AirCamSide"};
  for (int k = 0; k < 3; ++k) ASSERT_EQ(shown(names[k]), k == view) << names[k];
  bots::FlyingBot bot(*game);
  watch(std::string("flight in ") + names[view], 30);
}

INSTANTIATE_TEST_SUITE_P(Views, LitFlightTest, ::testing::Values(0, 1, 2), [](const auto& v) {
  return std::string(v.param == 0 ? "Behind" : v.param == 1 ? "Cockpit" : "Side");
});

}  // namespace
