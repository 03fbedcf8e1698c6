// The UI pass in the window: glyph atlas pages go to the GPU when they gain glyphs, only then,
// and a new text shows where its label is.

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/platform/gl/window_fixture.h"

namespace {

using window_test::Frame;
using window_test::WindowTest;

class UiPassTest : public WindowTest {};

TEST_F(UiPassTest, AtlasPagesUploadOnlyWhenTheyGainGlyphs) {
  bootToMenu();
  capture();
  const Frame before = capture();
  EXPECT_EQ(desktop->lastFrame().atlasUploads, 0) << "the same texts again upload nothing";
  const int elements = desktop->lastFrame().uiElements;
  EXPECT_GT(elements, 0);

  // Digits the menu has not drawn at this size: their page uploads once.
  engine::Object& score = object("CoinBar/ScoreText");
  score.get<engine::Text>()->text = "987654321";
  const Frame after = capture();
  EXPECT_EQ(desktop->lastFrame().atlasUploads, 1);
  EXPECT_EQ(desktop->lastFrame().uiElements, elements);
  const auto& r = *score.get<engine::RectTransform>();
  const auto topLeft = windowPixel({r.x, r.y + r.height});
  const auto bottomRight = windowPixel({r.x + r.width, r.y});
  int changed = 0;
  for (int y = topLeft[1]; y <= bottomRight[1]; ++y)
    for (int x = topLeft[0]; x < bottomRight[0]; ++x)
      changed += window_test::difference(before.at(x, y), after.at(x, y)) > 60;
  EXPECT_GT(changed, 100) << "the new digits are drawn in the label";

  // Drawn again, or a text made of glyphs already there: nothing to upload.
  capture();
  EXPECT_EQ(desktop->lastFrame().atlasUploads, 0);
  score.get<engine::Text>()->text = "123456789";
  capture();
  EXPECT_EQ(desktop->lastFrame().atlasUploads, 0);
}

}  // namespace
