#pragma once
// Glyphs of one TrueType font, rasterised once per pixel size into atlas pages: square
// coverage bitmaps (one byte a pixel, 0 clear to 255 covered) that a backend uploads as
// textures and draws text from as one quad a glyph. No GPU or window code here, so every
// backend shares it.
//
//   GlyphAtlas atlas("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
//   const Glyph& g = atlas.glyph(U'A', 32);      // rasterised on first use
//   for (size_t i = 0; i < atlas.pageCount(); ++i)
//     if (atlas.page(i).dirty()) { upload rows dirtyTop..dirtyBottom; atlas.markUploaded(i); }
//
// Measuring (advances, line metrics) reads the font's tables and rasterises
// nothing, so fitting a text by trying sizes leaves no glyphs behind. Advances are whole
// pixels, as hinted text sets them. A font that cannot be read leaves the atlas
// without glyphs and every measure zero, with one log line.
//
// Pages fill shelf by shelf; when kMaxPages are full, the next frame (endFrame) starts the
// atlas afresh and the glyphs still in use are rasterised again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
  int page = -1;                         // -1: nothing to draw (a space, or no font)
  int x = 0, y = 0;                      // top-left corner on the page, in pixels
  int width = 0, height = 0;             // bitmap size in pixels
  int left = 0, top = 0;                 // bitmap corner from the pen on the baseline, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the bitmap on its page, v from the top
};

struct FontMetrics {
  int ascent = 0;    // baseline below the line's top, in pixels
  int height = 0;    // ascent plus descent: the height of one line of text
  int lineSkip = 0;  // from one baseline to the next
};

/// The UI's typeface: DejaVu Sans Bold where Debian's fonts-dejavu-core puts it (the browser
/// build packs it at the same path).
inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class GlyphAtlas {
 public:
  static constexpr int kPageSide = 1024;
  static constexpr size_t kMaxPages = 4;
  static constexpr int kMaxPixelSize = 512;

  struct Page {
    std::vector<uint8_t> pixels;  // kPageSide x kPageSide, rows from the top
    /// Rows changed since the last upload: [dirtyTop, dirtyBottom); empty when equal.
    int dirtyTop = 0, dirtyBottom = 0;
    bool dirty() const { return dirtyBottom > dirtyTop; }
  };

  explicit GlyphAtlas(const std::string& fontFile);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  bool ready() const { return font_ != nullptr; }

  /// The glyph of `codepoint` at `pixelSize` (clamped to 1..kMaxPixelSize), rasterised on
  /// first use.
  const Glyph& glyph(char32_t codepoint, int pixelSize);
  /// How far the pen moves after `codepoint`. Pairs are not kerned, so a line measures the
  /// same whatever its neighbours, as the text was always measured here.
  int advance(char32_t codepoint, int pixelSize) const;
  FontMetrics metrics(int pixelSize) const;
  /// The width of `utf8` set on one line.
  int width(std::string_view utf8, int pixelSize) const;

  size_t pageCount() const { return pages_.size(); }
  const Page& page(size_t index) const { return pages_[index]; }
  void markUploaded(size_t index);
  /// Times the atlas has been started afresh: a backend holding pages drops them when this
  /// changes.
  uint64_t generation() const { return generation_; }
  /// Glyphs rasterised since the atlas was made (all generations).
  uint64_t rasterised() const { return rasterised_; }
  /// Ends a frame: when every page is full, starts afresh.
  void endFrame();

 private:
  struct Font;
  float scale(int pixelSize) const;
  bool place(int width, int height, int& x, int& y, int& page);
  void clear();

  std::unique_ptr<Font> font_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Glyph> glyphs_;  // by pixel size and codepoint
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  uint64_t generation_ = 0;
  uint64_t rasterised_ = 0;
};

/// The next codepoint of `utf8` from `at`, which it moves past it; a malformed byte reads as
/// U+FFFD and moves one byte.
char32_t nextCodepoint(std::string_view utf8, size_t& at);

}  // namespace engine
