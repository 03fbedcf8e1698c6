/*
 * Rasterises glyphs on demand into shared pages and measures text from the same font. A glyph
 * request goes from the cache to the font's bitmap box, to a place on the current shelf, then into
 * the page's pixels, whose rows are marked for upload. Measuring touches the font tables and the
 * shape cache but no page. Running out of pages only raises a flag, and the atlas is emptied in
 * endFrame, so places handed out during a frame stay valid until it ends.
 */
#include "platform/render/glyph_atlas.h"

#include <stb_truetype.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // clear pixels around each glyph, so filtering never bleeds
constexpr char32_t kReplacement = 0xFFFD;

// Size in the upper 32 bits, codepoint in the lower, so no two pairs share a key.
uint64_t glyphKey(char32_t codepoint, int pixelSize) {
  return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}
int clampSize(int pixelSize) { return std::clamp(pixelSize, 1, GlyphAtlas::kMaxPixelSize); }
}  // namespace

struct GlyphAtlas::Font {
  // The font info points into these bytes, so they must live unchanged as long as it does.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  struct Shape {
    int index = 0;    // the font's glyph index, 0 when it has none
    int advance = 0;  // font units
  };
  // Mutable so that const measuring can fill it; map nodes do not move, so returned references
  // survive later inserts.
  mutable std::unordered_map<char32_t, Shape> shapes;

  const Shape& shape(char32_t codepoint) const {
    auto it = shapes.find(codepoint);
    if (it != shapes.end()) return it->second;
    Shape s;
    s.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&info, s.index, &s.advance, &lsb);
    return shapes.emplace(codepoint, s).first->second;
  }
};

char32_t nextCodepoint(std::string_view s, size_t& at) {
  const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(at);
  // The lead byte's high bits give the length; 0 marks a stray continuation or invalid lead byte.
  int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + static_cast<size_t>(length) > s.size()) {
    ++at;
    return kReplacement;
  }
  // Keeps the lead byte's payload, then each following byte adds six bits: E2 82 AC starts as 2,
  // becomes 0x82, then 0x20AC.
  char32_t c = length == 1 ? b : static_cast<char32_t>(b & (0x7F >> length));
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(at + static_cast<size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += static_cast<size_t>(length);
  return c;
}

GlyphAtlas::GlyphAtlas(const std::string& fontFile) {
  std::ifstream in(fontFile, std::ios::binary);
  auto font = std::make_unique<Font>();
  if (in) font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
    log::warning(fmt::format("text: cannot open the font {} ({}); text is not drawn", fontFile,
                             in ? "not a TrueType font" : "cannot read the file"));
    return;
  }
  stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
  // Set only on success, so a null `font_` is the one sign of failure the other methods test.
  font_ = std::move(font);
}

GlyphAtlas::~GlyphAtlas() = default;

float GlyphAtlas::scale(int pixelSize) const {
  // The size is the em square's, as the text's point size at 72 dots an inch.
  return stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(clampSize(pixelSize)));
}

FontMetrics GlyphAtlas::metrics(int pixelSize) const {
  if (!font_) return {};
  const float s = scale(pixelSize);
  FontMetrics m;
  m.ascent = static_cast<int>(std::ceil(static_cast<float>(font_->ascent) * s));
  // Descent is negative below the baseline, so subtracting adds it: ascent 1600 and descent -400
  // at 1/64 pixel a unit give 31.25, rounded up to 32.
  m.height = static_cast<int>(std::ceil(static_cast<float>(font_->ascent - font_->descent) * s));
  m.lineSkip = static_cast<int>(
      std::ceil(static_cast<float>(font_->ascent - font_->descent + font_->lineGap) * s));
  return m;
}

int GlyphAtlas::advance(char32_t codepoint, int pixelSize) const {
  if (!font_) return 0;
  return static_cast<int>(
      std::lround(static_cast<float>(font_->shape(codepoint).advance) * scale(pixelSize)));
}

int GlyphAtlas::width(std::string_view utf8, int pixelSize) const {
  if (!font_) return 0;
  int pen = 0;
  for (size_t at = 0; at < utf8.size();) pen += advance(nextCodepoint(utf8, at), pixelSize);
  return pen;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y, int& page) {
  if (width > kPageSide || height > kPageSide) return false;
  // With boxes 600 wide and 40 high, the first goes to (0, 0); the second would reach 1200 and
  // opens a shelf at (0, 40).
  if (pages_.empty() || shelfX_ + width > kPageSide) {
    // The next shelf, below the current one.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + height > kPageSide) {
    if (pages_.size() >= kMaxPages) {
      // Not emptied here, since glyphs already given out this frame still refer to these pages.
      full_ = true;
      return false;
    }
    pages_.push_back({std::vector<uint8_t>(static_cast<size_t>(kPageSide) * kPageSide, 0), 0, 0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  page = static_cast<int>(pages_.size()) - 1;
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint, int pixelSize) {
  static const Glyph kNone;
  if (!font_) return kNone;
  pixelSize = clampSize(pixelSize);
  const uint64_t key = glyphKey(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  const float s = scale(pixelSize);
  const int index = font_->shape(codepoint).index;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font_->info, index, s, s, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  int px = 0, py = 0, page = 0;
  // A 10 by 12 bitmap takes a 12 by 14 box and starts one pixel inside it.
  if (w > 0 && h > 0 && place(w + 2 * kPadding, h + 2 * kPadding, px, py, page)) {
    Page& p = pages_[static_cast<size_t>(page)];
    g.page = page;
    g.x = px + kPadding;
    g.y = py + kPadding;
    g.width = w;
    g.height = h;
    g.left = x0;
    g.top = y0;
    stbtt_MakeGlyphBitmap(
        &font_->info,
        p.pixels.data() + static_cast<size_t>(g.y) * kPageSide + static_cast<size_t>(g.x), w, h,
        kPageSide, s, s, index);
    const float side = static_cast<float>(kPageSide);
    g.u0 = static_cast<float>(g.x) / side;
    g.v0 = static_cast<float>(g.y) / side;
    g.u1 = static_cast<float>(g.x + w) / side;
    g.v1 = static_cast<float>(g.y + h) / side;
    // Widens the pending range to cover both boxes; a clean page starts from this box alone, not
    // from row 0.
    if (p.dirty()) {
      p.dirtyTop = std::min(p.dirtyTop, py);
      p.dirtyBottom = std::max(p.dirtyBottom, py + h + 2 * kPadding);
    } else {
      p.dirtyTop = py;
      p.dirtyBottom = py + h + 2 * kPadding;
    }
    ++rasterised_;
  } else if (w > 0 && h > 0) {
    // No room this frame: drawn once the atlas starts afresh; not remembered until then.
    static Glyph pending;
    pending = {};
    return pending;
  }
  // Blank glyphs such as a space are kept too, with page -1, so their box is looked up once.
  return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::markUploaded(size_t index) {
  if (index < pages_.size()) pages_[index].dirtyTop = pages_[index].dirtyBottom = 0;
}

void GlyphAtlas::clear() {
  pages_.clear();
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
  // Tells backends that page indexes and coordinates from before no longer hold.
  ++generation_;
}

void GlyphAtlas::endFrame() {
  if (full_) clear();
}

}  // namespace engine
