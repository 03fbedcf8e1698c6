// The glyph atlas: glyphs rasterised once per size into pages whose changed rows are what a
// backend uploads, measuring that rasterises nothing, a full atlas that starts afresh, and a
// font that cannot be read.

#include "platform/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/core/log.h"

namespace {

using engine::Glyph;
using engine::GlyphAtlas;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Sum of the coverage inside the glyph's bitmap on its page.
long coverage(const GlyphAtlas& atlas, const Glyph& g) {
  long sum = 0;
  const auto& page = atlas.page(static_cast<size_t>(g.page));
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      sum += page.pixels[static_cast<size_t>(y) * GlyphAtlas::kPageSide + static_cast<size_t>(x)];
  return sum;
}

TEST(GlyphAtlasTest, AGlyphIsRasterisedOncePerSizeAndOnlyItsRowsAreDirty) {
  GlyphAtlas atlas(kFont);
  ASSERT_TRUE(atlas.ready());
  EXPECT_EQ(atlas.pageCount(), 0u);
  const Glyph a = atlas.glyph(U'A', 40);
  ASSERT_EQ(a.page, 0);
  EXPECT_EQ(atlas.rasterised(), 1u);
  EXPECT_GT(coverage(atlas, a), 0);
  EXPECT_GT(a.width, 10);
  EXPECT_LT(a.top, 0) << "a capital stands above the baseline";
  const auto& page = atlas.page(0);
  EXPECT_TRUE(page.dirty());
  EXPECT_LE(page.dirtyTop, a.y);
  EXPECT_GE(page.dirtyBottom, a.y + a.height);
  atlas.markUploaded(0);
  EXPECT_FALSE(atlas.page(0).dirty());

  // The same glyph again is the one on the page; nothing new to upload.
  const Glyph again = atlas.glyph(U'A', 40);
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(again.y, a.y);
  EXPECT_EQ(atlas.rasterised(), 1u);
  EXPECT_FALSE(atlas.page(0).dirty());

  // Another size is another glyph, on the same page, with only its rows dirty.
  const Glyph small = atlas.glyph(U'A', 20);
  EXPECT_EQ(atlas.rasterised(), 2u);
  EXPECT_LT(small.height, a.height);
  EXPECT_FALSE(small.x == a.x && small.y == a.y);
  EXPECT_TRUE(atlas.page(0).dirty());
  EXPECT_LE(atlas.page(0).dirtyTop, small.y);
  EXPECT_GE(atlas.page(0).dirtyBottom, small.y + small.height);
  EXPECT_LT(atlas.page(0).dirtyBottom - atlas.page(0).dirtyTop, GlyphAtlas::kPageSide / 4);

  // A space moves the pen and has nothing to draw.
  EXPECT_EQ(atlas.glyph(U' ', 40).page, -1);
  EXPECT_GT(atlas.advance(U' ', 40), 0);
}

TEST(GlyphAtlasTest, MeasuringRasterisesNothingAndGrowsWithTheSize) {
  GlyphAtlas atlas(kFont);
  const std::string text = "Level 3 complete";
  const int at20 = atlas.width(text, 20), at40 = atlas.width(text, 40);
  EXPECT_EQ(atlas.rasterised(), 0u);
  EXPECT_EQ(atlas.pageCount(), 0u);
  EXPECT_GT(at20, 0);
  EXPECT_NEAR(at40, 2 * at20, at20 / 10);
  // A line is as wide as its letters' advances.
  int sum = 0;
  for (const char c : text) sum += atlas.advance(static_cast<char32_t>(c), 40);
  EXPECT_EQ(at40, sum);
  const engine::FontMetrics m = atlas.metrics(40);
  EXPECT_GT(m.ascent, 0);
  EXPECT_GT(m.height, m.ascent);
  EXPECT_GE(m.lineSkip, m.height);
}

TEST(GlyphAtlasTest, AFullAtlasStartsAfreshAtTheEndOfTheFrame) {
  GlyphAtlas atlas(kFont);
  // Glyphs of the largest size until no page has room.
  char32_t c = U'A';
  int drawn = 0;
  while (atlas.glyph(c, GlyphAtlas::kMaxPixelSize).page >= 0 && drawn < 1000) {
    ++c;
    ++drawn;
  }
  ASSERT_LT(drawn, 1000);
  EXPECT_EQ(atlas.pageCount(), GlyphAtlas::kMaxPages);
  EXPECT_EQ(atlas.generation(), 0u);
  atlas.endFrame();
  EXPECT_EQ(atlas.generation(), 1u);
  EXPECT_EQ(atlas.pageCount(), 0u);
  // The glyph that found no room is drawn from the fresh atlas.
  EXPECT_EQ(atlas.glyph(c, GlyphAtlas::kMaxPixelSize).page, 0);
  // An atlas with room does not start afresh.
  atlas.endFrame();
  EXPECT_EQ(atlas.generation(), 1u);
}

TEST(GlyphAtlasTest, AFontThatCannotBeReadDrawsAndMeasuresNothingWithOneLine) {
  for (const char* file : {"/nonexistent/font.ttf", "/etc/hostname"}) {
    SCOPED_TRACE(file);
    engine::LogCapture logs;
    GlyphAtlas atlas(file);
    EXPECT_FALSE(atlas.ready());
    EXPECT_EQ(logs.count(std::string("text: cannot open the font ") + file), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(atlas.width("OK", 30), 0);
    EXPECT_EQ(atlas.glyph(U'O', 30).page, -1);
    EXPECT_EQ(atlas.metrics(30).lineSkip, 0);
    EXPECT_EQ(atlas.pageCount(), 0u);
  }
}

TEST(GlyphAtlasTest, Utf8IsReadACodepointAtATimeAndBadBytesAreReplaced) {
  struct Case {
    const char* text;
    std::u32string codepoints;
  };
  const Case cases[] = {
      {"Ok", U"Ok"},
      {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac"
       "5",
       U"\u20ac5"},
      {"\xf0\x9f\x9a\x9a", U"\U0001F69A"},
      {"a\xffz", U"a\uFFFDz"},
      {"\xc3", U"\uFFFD"},                 // cut short at the end
      {"\xe2\x28\xa1", U"\uFFFD(\uFFFD"},  // a continuation byte missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string_view s = c.text;
    std::u32string read;
    for (size_t at = 0; at < s.size();) read.push_back(engine::nextCodepoint(s, at));
    EXPECT_EQ(read, c.codepoints);
  }
}

}  // namespace
