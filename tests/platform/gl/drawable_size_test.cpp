// The size drawn is cut to what the driver draws and to the game's own cap, whatever the
// window was made.

#include "platform/gl/drawable_size.h"

#include <gtest/gtest.h>

namespace {

using engine::gl::clampDrawableSize;
using engine::gl::DrawableSize;

TEST(DrawableSizeTest, EachSideIsCutToTheSmallerOfTheCapAndTheDriversLimit) {
  struct Case {
    DrawableSize size;
    int maxWidth, maxHeight;
    DrawableSize drawn;
  };
  const Case cases[] = {
      {{1280, 720}, 16384, 16384, {1280, 720}},
      {{32767, 32767}, 16384, 16384, {16384, 16384}},  // X's largest window
      {{32767, 720}, 32768, 32768, {16384, 720}},      // a driver that could draw more
      {{9000, 9000}, 8192, 4096, {8192, 4096}},        // a driver that draws less
      {{20000, 500}, 0, 0, {16384, 500}},              // limits not known
      {{0, -5}, 16384, 16384, {1, 1}},                 // a minimised or broken size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
    EXPECT_EQ(clampDrawableSize(c.size, c.maxWidth, c.maxHeight), c.drawn);
  }
}

}  // namespace
