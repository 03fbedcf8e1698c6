// A window made huge from outside (the window manager or another program, past the size
// the game allows) is drawn at the largest size the driver draws and asked back to it.

#include <gtest/gtest.h>

#include "platform/gl/drawable_size.h"
#include "platform/gl/synthetic_events.h"
#include "tests/platform/gl/window_fixture.h"

namespace window_test {
namespace {

class WindowResizeTest : public WindowTest {};

TEST_F(WindowResizeTest, AWindowMadeHugeFromOutsideIsDrawnAtTheCap) {
  bootToMenu();
  ASSERT_TRUE(engine::gl::resizeFromOutside(desktop->window(), 32767, 32767))
      << "the test display is X";
  ASSERT_TRUE(framesUntil([&] { return logs.contains("is larger than can be drawn"); }, 120))
      << "the resize reached the game";
  EXPECT_TRUE(
      logs.contains("Window: 32767x32767 pixels is larger than can be drawn; drawing 16384x16384"));
  EXPECT_LE(desktop->window().width(), engine::gl::kMaxDrawableSide);
  EXPECT_LE(desktop->window().height(), engine::gl::kMaxDrawableSide);
  desktop->render();  // what crashed inside the driver at 32767x32767
  // The window is asked back to what is drawn; then a frame is drawn and read at that size.
  ASSERT_TRUE(engine::gl::resizeFromOutside(desktop->window(), 640, 360));
  ASSERT_TRUE(framesUntil([&] { return desktop->window().width() == 640; }, 120));
  const Frame frame = capture();
  EXPECT_EQ(frame.height, 360);
  EXPECT_GT(frame.colours(), 3u) << "the menu is drawn";
}

}  // namespace
}  // namespace window_test
