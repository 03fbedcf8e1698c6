// What the window shows: the boot and menu frames drawn where the layout puts their panels,
// and a mouse click at a button's place on the screen pressing that button.

#include <gtest/gtest.h>

#include "platform/gl/synthetic_events.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using engine::RectTransform;
using window_test::Frame;
using window_test::WindowTest;

/// How the pixels that change when an object is hidden lie against its rectangle.
struct Footprint {
  double insideChanged = 0;  // share of the rectangle's pixels that changed
  int outsideChanged = 0;    // changed pixels more than a few pixels outside the rectangle
};

class WindowFrameTest : public WindowTest {
 protected:
  /// Draws the frame with and without `name` and compares the two inside and outside the
  /// object's rectangle.
  Footprint footprintOf(const std::string& name) {
    engine::Object& o = object(name);
    const Frame with = capture();
    o.setActive(false);
    const Frame without = capture();
    o.setActive(true);
    const RectTransform& r = *o.get<RectTransform>();
    const auto topLeft = windowPixel({r.x, r.y + r.height});
    const auto bottomRight = windowPixel({r.x + r.width, r.y});
    const int margin = 4;  // text shadows and filtering reach just past the edge
    Footprint f;
    int inside = 0, changedInside = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const bool changed = window_test::difference(with.at(x, y), without.at(x, y)) > 24;
        const bool in =
            x >= topLeft[0] && x <= bottomRight[0] && y >= topLeft[1] && y <= bottomRight[1];
        const bool near = x >= topLeft[0] - margin && x <= bottomRight[0] + margin &&
                          y >= topLeft[1] - margin && y <= bottomRight[1] + margin;
        if (in) {
          ++inside;
          changedInside += changed;
        } else if (!near && changed) {
          ++f.outsideChanged;
        }
      }
    f.insideChanged = inside ? static_cast<double>(changedInside) / inside : 0;
    return f;
  }

  void expectDrawnInItsRectangle(const std::string& name, double minShare) {
    SCOPED_TRACE(name);
    const Footprint f = footprintOf(name);
    EXPECT_GE(f.insideChanged, minShare)
        << "too little of " << name << " is drawn in its rectangle";
    EXPECT_EQ(f.outsideChanged, 0) << name << " is drawn outside its rectangle";
  }
};

TEST_F(WindowFrameTest, TheWindowOpensWithItsSizeAndOpenGl) {
  EXPECT_EQ(desktop->window().width(), kWidth);
  EXPECT_EQ(desktop->window().height(), kHeight);
  EXPECT_TRUE(logs.contains("Window 960x540, OpenGL"))
      << "the window's opening is logged with its driver";
}

TEST_F(WindowFrameTest, BootFrameShowsTheTitleAndTheLoadingBarWhereTheLayoutPutsThem) {
  game->loadScene(scenes::kBoot);
  frames(3);
  ASSERT_EQ(game->activeScene(), scenes::kBoot);
  EXPECT_GT(capture().colours(), 40u) << "the boot frame is blank";
  expectDrawnInItsRectangle("LoadingBar", 0.5);  // the empty bar shows before loading starts
  expectDrawnInItsRectangle("Title", 0.05);
  expectDrawnInItsRectangle("LoadingText", 0.02);
}

TEST_F(WindowFrameTest, MenuFrameShowsItsButtonsWhereTheLayoutPutsThem) {
  bootToMenu();
  const Frame menu = capture();
  EXPECT_GT(menu.colours(), 100u) << "the menu frame is blank";
  for (const char* button : {"play", "setting", "rateUs", "more", "Ad1", "Ad2", "mainPanel/back"})
    expectDrawnInItsRectangle(button, 0.6);
  expectDrawnInItsRectangle("ScoreText", 0.02);

  // The buttons are the orange of their picture, seen through no other panel.
  const RectTransform& play = *object("play").get<RectTransform>();
  const auto p = windowPixel({play.x + play.width * 0.08f, play.y + play.height * 0.5f});
  const window_test::Rgb c = menu.at(p[0], p[1]);
  EXPECT_GT(c[0], 180);
  EXPECT_GT(c[0], c[1] + 40);
  EXPECT_GT(c[1], c[2] + 40);
}

TEST_F(WindowFrameTest, ShowroomAndCarouselFramesAreDrawn) {
  bootToMenu();
  engine::gl::pushClick(desktop->window(), centreOf("play")[0], centreOf("play")[1]);
  ASSERT_TRUE(framesUntil([&] { return !shown("mainPanel"); }));
  EXPECT_GT(capture().colours(), 100u) << "the showroom frame is blank";
  expectDrawnInItsRectangle("playButtonTruck", 0.6);
  expectDrawnInItsRectangle("right", 0.6);

  engine::gl::pushClick(desktop->window(), centreOf("playButtonTruck")[0],
                        centreOf("playButtonTruck")[1]);
  ASSERT_TRUE(
      framesUntil([&] { return shown("LevelSelectionPanel") && !shown("TruckSelectionPanel"); }));
  frames(30);
  EXPECT_GT(capture().colours(), 100u) << "the carousel frame is blank";
  expectDrawnInItsRectangle("Selectbutton", 0.6);
  expectDrawnInItsRectangle("nextCellButton", 0.6);
}

// A click lands where the player sees the button, whatever the window's shape: a 4:3
// window shows the 16:9 reference screen with bars above and below.
class WindowClickTest : public WindowFrameTest,
                        public ::testing::WithParamInterface<std::array<int, 2>> {
 protected:
  engine::gl::DesktopOptions options() const override {
    engine::gl::DesktopOptions o = defaultOptions();
    o.window.width = GetParam()[0];
    o.window.height = GetParam()[1];
    return o;
  }
};

TEST_P(WindowClickTest, ClicksPressTheButtonUnderThePointerOnly) {
  bootToMenu();
  // Nothing there: the menu stays.
  const auto empty = windowPixel({1650, 700});
  engine::gl::pushClick(desktop->window(), empty[0], empty[1]);
  frames(30);
  EXPECT_TRUE(shown("mainPanel"));
  EXPECT_FALSE(shown("settingPanel"));
  EXPECT_FALSE(shown("TruckSelectionPanel"));

  const auto settings = centreOf("setting");
  engine::gl::pushClick(desktop->window(), settings[0], settings[1]);
  EXPECT_TRUE(framesUntil([&] { return shown("settingPanel"); }, 300))
      << "the settings button was not pressed";
  EXPECT_FALSE(shown("TruckSelectionPanel"));
}

TEST_P(WindowClickTest, AClickAtThePlayButtonPagesToTheShowroom) {
  bootToMenu();
  const auto play = centreOf("play");
  engine::gl::pushClick(desktop->window(), play[0], play[1]);
  EXPECT_TRUE(
      framesUntil([&] { return shown("TruckSelectionPanel") && !shown("mainPanel"); }, 300));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowClickTest,
                         ::testing::Values(std::array<int, 2>{960, 540},
                                           std::array<int, 2>{800, 600}),
                         [](const auto& shape) {
                           return std::to_string(shape.param[0]) + "x" +
                                  std::to_string(shape.param[1]);
                         });

}  // namespace
