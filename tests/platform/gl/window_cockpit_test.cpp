// The aeroplane's cockpit view sits in the cockpit looking forward over the nose: the
// aeroplane's own parts fill the bottom of the picture (nose, windscreen) and leave the rest
// to the runway, the land and the sky ahead, on the runway and in the air.

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/gl/synthetic_events.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/scrollbar.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using window_test::Frame;
using window_test::WindowTest;

/// Share of pixels in the rows [top, bottom) of the window that differ between two frames.
double changedShare(const Frame& a, const Frame& b, int top, int bottom) {
  int changed = 0, all = 0;
  for (int y = top; y < bottom; y += 2)
    for (int x = 0; x < a.width; x += 2, ++all)
      changed += window_test::difference(a.at(x, y), b.at(x, y)) > 30;
  return all ? static_cast<double>(changed) / all : 0;
}

class WindowCockpitTest : public WindowTest {
 protected:
  void click(const std::string& name) {
    const auto at = centreOf(name);
    engine::gl::pushClick(desktop->window(), at[0], at[1]);
  }

  /// Every shape of the aeroplane switched on or off.
  void showAeroplane(bool on) {
    std::vector<engine::Object*> open{game->findWithTag("Player")};
    while (!open.empty()) {
      engine::Object* o = open.back();
      open.pop_back();
      if (auto* shape = o->get<engine::ShapeRenderer>()) shape->setEnabled(on);
      for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
    }
  }

  /// The picture with the aeroplane and without it: where its parts cover the view.
  void expectSeenOverTheNose(const std::string& when) {
    SCOPED_TRACE(when);
    desktop->render();
    const Frame with = capture();
    showAeroplane(false);
    desktop->render();
    const Frame without = capture();
    showAeroplane(true);
    const int h = with.height;
    EXPECT_LT(changedShare(with, without, 0, h * 55 / 100), 0.02)
        << "the aeroplane covers the view ahead: the camera is inside it or looks at it";
    const double bottom = changedShare(with, without, h * 2 / 3, h);
    EXPECT_GT(bottom, 0.05) << "the nose is not seen below the view";
    EXPECT_LT(bottom, 0.9) << "nothing but the aeroplane below the view";
  }
};

TEST_F(WindowCockpitTest, TheCockpitViewLooksForwardOverTheNose) {
  mainmenu::currentlevel = 1;
  game->loadScene(scenes::kGameplay);
  ASSERT_TRUE(framesUntil(
      [&] { return game->activeScene() == scenes::kGameplay && shown("StartPanel"); }, 300));
  click("StartOK");
  ASSERT_TRUE(framesUntil([&] { return !shown("StartPanel"); }, 300));
  click("Aerocam");
  frames(5);
  ASSERT_TRUE(shown("AirCamCockpit"));
  ASSERT_FALSE(shown("AirCamBehind"));
  expectSeenOverTheNose("on the runway");

  const float runway = game->findWithTag("Player")->transform().position().y;
  object("ThrottleBar").get<engine::Scrollbar>()->setValue(1.0f);
  // Off the runway with the stick back (Down), then hands off to fly level.
  frames(60 * 2);
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Down", true));
  frames(60 * 3);
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Down", false));
  frames(60 * 7);
  ASSERT_GT(game->findWithTag("Player")->transform().position().y, runway + 3.0f)
      << "the aeroplane did not take off";
  expectSeenOverTheNose("in the air");
}

}  // namespace
