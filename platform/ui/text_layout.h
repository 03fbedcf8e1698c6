#pragma once
// Setting a text in its rectangle, in screen pixels of the font (GlyphAtlas): text wider than
// a box with room for three lines or more breaks into centred lines between words, at the
// largest size up to the asked one whose lines fit the box; in a smaller box it stays one
// line, made smaller until it fits (text_fit.h). Text too long for the box even at the
// smallest readable size stays that size; the drawing scales it down.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/glyph_atlas.h"

namespace engine {

struct TextLine {
  std::string text;
  int width = 0;  // pixels
};

/// Lines of text at one pixel size. Line i's baseline lies `ascent + i * lineSkip` below
/// the block's top; each line is centred in the block's width.
struct TextBlock {
  int pixelSize = 0;
  std::vector<TextLine> lines;
  int width = 0, height = 0;  // pixels; 0 x 0 when there is nothing to draw
  int ascent = 0, lineSkip = 0;
};

inline constexpr int kMinFittedPixelSize = 12;  // smaller is hard to read

/// `text` on one line at `pixelSize`.
TextBlock setLine(const GlyphAtlas& font, std::string_view text, int pixelSize);
/// `text` fitted to a box of maxWidth x maxHeight pixels, as above.
TextBlock fitText(const GlyphAtlas& font, std::string_view text, int pixelSize, int maxWidth,
                  int maxHeight);
/// `text` broken between words wherever a line would pass `maxWidth`.
std::vector<TextLine> breakLines(const GlyphAtlas& font, std::string_view text, int pixelSize,
                                 int maxWidth);

}  // namespace engine
