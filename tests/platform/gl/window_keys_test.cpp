// The keyboard in the window: real SDL key events (as a keyboard makes them) confirm the
// start panel, pause and resume a level, push the throttle bar and switch the camera, and a
// key SDL repeats while it is held is no new press.

#include <gtest/gtest.h>

#include "platform/gl/synthetic_events.h"
#include "platform/ui/scrollbar.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using window_test::WindowTest;

class WindowKeysTest : public WindowTest {
 protected:
  void key(const char* name, bool down) {
    ASSERT_TRUE(engine::gl::pushKey(desktop->window(), name, down)) << name;
  }
  void tap(const char* name) {
    key(name, true);
    frames(1);
    key(name, false);
    frames(2);
  }
};

TEST_F(WindowKeysTest, ReturnConfirmsEscapePausesAndResumesShiftTakesOffAndCSwitchesTheView) {
  mainmenu::currentlevel = 1;
  game->loadScene(scenes::kGameplay);
  ASSERT_TRUE(framesUntil(
      [&] { return game->activeScene() == scenes::kGameplay && shown("StartPanel"); }, 300));
  tap("Return");
  ASSERT_TRUE(framesUntil([&] { return !shown("StartPanel"); }, 300))
      << "Return did not press the start panel's OK";
  EXPECT_TRUE(shown("AirUI"));

  // Escape held: the press pauses; the repeats SDL sends while it is held do not resume.
  key("Escape", true);
  frames(2);  // the event is taken at one frame's end and acts at the next one's input
  EXPECT_TRUE(shown("PausePannel"));
  EXPECT_EQ(game->timeScale(), 0.0f);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Escape", true, true));
    frames(1);
  }
  EXPECT_TRUE(shown("PausePannel")) << "a repeat is no new press";
  key("Escape", false);
  frames(1);
  tap("Escape");
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_EQ(game->timeScale(), 1.0f);

  key("Left Shift", true);
  frames(30);
  key("Left Shift", false);
  frames(2);
  const float bar = object("ThrottleBar").get<engine::Scrollbar>()->value();
  EXPECT_GT(bar, 0.2f);
  EXPECT_LT(bar, 0.5f);
  EXPECT_TRUE(GamePlay::Planethrottle);

  tap("C");
  EXPECT_TRUE(shown("AirCamCockpit"));
}

}  // namespace
