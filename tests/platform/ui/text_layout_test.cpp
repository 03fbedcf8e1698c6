// Setting a text in its box: one line made smaller in a box of a line or two, lines broken
// between words in a box with room for three, at the largest size that fits.

#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GlyphAtlas;
using engine::TextBlock;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string joined(const TextBlock& b) {
  std::string out;
  for (const auto& l : b.lines) out += (out.empty() ? "" : " ") + l.text;
  return out;
}

TEST(TextLayoutTest, TextIsSetAtTheLargestSizeThatFitsItsBox) {
  const GlyphAtlas font(kFont);
  ASSERT_TRUE(font.ready());
  const std::string mission =
      "Drive the truck to the crane, wait for the load, then take it to the harbour";
  const int oneLine40 = font.width(mission, 40);
  struct Case {
    const char* what;
    std::string text;
    int size, boxWidth, boxHeight;
    bool keepsSize;
    bool broken;
  };
  const Case cases[] = {
      {"fits as asked", "Play", 40, 400, 60, true, false},
      {"a narrow button shrinks it", "More games", 40, 120, 60, false, false},
      {"a low box shrinks it", "Play", 40, 400, 20, false, false},
      {"a tall box breaks a long text", mission, 40, oneLine40 / 3, 600, true, true},
      {"a tall but tight box breaks and shrinks", mission, 40, oneLine40 / 3, 150, false, true},
      {"one long word stays one line", "Supercalifragilistic", 40, 100, 600, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextBlock b = engine::fitText(font, c.text, c.size, c.boxWidth, c.boxHeight);
    EXPECT_EQ(joined(b), c.text) << "every word once, in order";
    EXPECT_EQ(b.pixelSize == c.size, c.keepsSize) << b.pixelSize;
    EXPECT_LE(b.pixelSize, c.size);
    EXPECT_EQ(b.lines.size() > 1, c.broken) << b.lines.size();
    const bool readable = b.pixelSize > engine::kMinFittedPixelSize;
    if (readable || c.broken) {
      // What fits is within the box; a single word too long at the smallest size is the
      // drawing's to scale down.
      EXPECT_LE(b.height, c.boxHeight);
      if (c.broken || c.keepsSize) {
        EXPECT_LE(b.width, c.boxWidth);
      }
    }
    for (const auto& line : b.lines) {
      EXPECT_EQ(line.width, font.width(line.text, b.pixelSize)) << line.text;
      EXPECT_LE(line.width, b.width);
    }
    EXPECT_EQ(b.height,
              static_cast<int>(b.lines.size() - 1) * b.lineSkip + font.metrics(b.pixelSize).height);
  }
}

TEST(TextLayoutTest, NothingToSetGivesAnEmptyBlock) {
  const GlyphAtlas font(kFont), none("/nonexistent/font.ttf");
  EXPECT_EQ(engine::fitText(font, "", 40, 400, 60).lines.size(), 0u);
  EXPECT_EQ(engine::fitText(font, "Play", 3, 400, 60).width, 0);
  EXPECT_EQ(engine::fitText(none, "Play", 40, 400, 60).width, 0);
  EXPECT_EQ(engine::setLine(none, "Play", 40).height, 0);
}

}  // namespace
