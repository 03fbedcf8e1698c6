/*
 * Turns a string into measured lines at one pixel size. fitText() either shrinks a single line
 * through fitTextSize() and setLine(), or calls breakLines() at falling sizes until the lines fit
 * the height. Both ways end in block(), which adds the font's metrics and the overall extent.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/text_fit.h"

namespace engine {

namespace {
TextBlock block(const GlyphAtlas& font, std::vector<TextLine> lines, int pixelSize) {
  TextBlock b;
  const FontMetrics m = font.metrics(pixelSize);
  b.pixelSize = pixelSize;
  b.ascent = m.ascent;
  b.lineSkip = m.lineSkip;
  for (const TextLine& l : lines) b.width = std::max(b.width, l.width);
  // The last line counts with its full height instead of a skip: three lines with skip 20 and
  // height 18 take 2 * 20 + 18 = 58. Lines without any width give a 0 x 0 block.
  if (!lines.empty() && b.width > 0)
    b.height = static_cast<int>(lines.size() - 1) * m.lineSkip + m.height;
  else
    b.width = 0;
  b.lines = std::move(lines);
  return b;
}
}  // namespace

TextBlock setLine(const GlyphAtlas& font, std::string_view text, int pixelSize) {
  if (!font.ready() || text.empty()) return {};
  pixelSize = std::clamp(pixelSize, 1, GlyphAtlas::kMaxPixelSize);
  return block(font, {{std::string(text), font.width(text, pixelSize)}}, pixelSize);
}

std::vector<TextLine> breakLines(const GlyphAtlas& font, std::string_view text, int pixelSize,
                                 int maxWidth) {
  std::vector<TextLine> lines;
  std::string line;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A word wider than `maxWidth` still gets a line of its own, because an empty line is never
    // pushed. Runs of spaces shrink to one, since empty words are skipped.
    if (!line.empty() && font.width(longer, pixelSize) > maxWidth) {
      lines.push_back({line, font.width(line, pixelSize)});
      line = std::string(word);
    } else {
      line = std::move(longer);
    }
  }
  if (!line.empty()) lines.push_back({line, font.width(line, pixelSize)});
  return lines;
}

TextBlock fitText(const GlyphAtlas& font, std::string_view text, int pixelSize, int maxWidth,
                  int maxHeight) {
  if (!font.ready() || text.empty() || pixelSize < 4) return {};
  pixelSize = std::min(pixelSize, GlyphAtlas::kMaxPixelSize);
  // A box of a line or two (a button, a label) keeps its text on one line; the drawing
  // shrinks it to the width.
  const bool roomForLines = maxHeight >= 3 * font.metrics(pixelSize).lineSkip;
  if (!roomForLines || maxWidth <= 0 || text.find(' ') == std::string_view::npos ||
      font.width(text, pixelSize) <= maxWidth) {
    const TextMeasure measure = [&font, text](float size) {
      const int pixels = static_cast<int>(size);
      return TextExtent{static_cast<float>(font.width(text, pixels)),
                        static_cast<float>(font.metrics(pixels).height)};
    };
    // The lower limit is never above the asked size: a request for 10 has the limit 10 and comes
    // back unchanged. The measure cuts sizes to whole pixels just as the result is cut below.
    const float fit = fitTextSize(
        static_cast<float>(pixelSize), static_cast<float>(maxWidth), static_cast<float>(maxHeight),
        static_cast<float>(std::min(kMinFittedPixelSize, pixelSize)), measure);
    return setLine(font, text, std::max(4, static_cast<int>(fit)));
  }
  // Break into lines, shrinking until they fit the height.
  int size = pixelSize;
  std::vector<TextLine> lines;
  for (;;) {
    lines = breakLines(font, text, size, maxWidth);
    const int height = static_cast<int>(lines.size()) * font.metrics(size).lineSkip;
    if (height <= maxHeight || size <= kMinFittedPixelSize) break;
    // Integer steps from 20 go 18, 16, 14, 12. Each step loses at least one pixel until the
    // minimum, so the loop ends; a size that starts below the minimum gets one pass.
    size = std::max(kMinFittedPixelSize, size * 9 / 10);
  }
  return block(font, std::move(lines), size);
}

}  // namespace engine
