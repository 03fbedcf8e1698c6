/*
 * Answers requests for text with white textures, or with an empty one in a build without SDL2_ttf.
 * A lookup goes by key to a map of entries; on a miss font() supplies the typeface at the pixel
 * size, the library draws a surface and toTexture uploads it. get keys by text and size, fitted by
 * text, size and box, in separate maps. Both stamp entries with frame_, which endFrame advances,
 * so endFrame has to run once a frame for old labels to go.
 */
#include "platform/gl/text_cache.h"

// SKYHAUL_NO_TTF_TEXT: a build without SDL2_ttf (the browser's) draws no text, with one log
// line, until text is drawn from a glyph atlas there too. Everything below the switch is the
// SDL2_ttf renderer.
#ifndef SKYHAUL_NO_TTF_TEXT

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/text_fit.h"

namespace engine::gl {

namespace {
constexpr uint64_t kKeepFrames = 120;  // a label unused this long is dropped
constexpr int kMaxPixelSize = 512;
constexpr int kMinFittedPixelSize = 12;  // smaller is hard to read
}  // namespace

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::warning(fmt::format("text: cannot start the font renderer ({}); text is not drawn",
                             TTF_GetError()));
    return;
  }
  ready_ = true;
  // Opening one size now finds an unusable font file at start, so the warning comes once; the 32
  // pixel font stays in fonts_ for later use.
  if (!font(32)) {
    log::warning(fmt::format("text: cannot open the font {} ({}); text is not drawn", fontFile_,
                             TTF_GetError()));
    ready_ = false;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) deleteTexture(e.texture);
  for (auto& [key, e] : fittedEntries_) deleteTexture(e.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  if (TTF_WasInit()) TTF_Quit();
}

// A size that fails to open is stored as null, so later calls return null without trying the file
// again.
void* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  void* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (f) TTF_SetFontHinting(static_cast<TTF_Font*>(f), TTF_HINTING_LIGHT);
  fonts_[pixelSize] = f;
  return f;
}

namespace {
// Takes over the surface and frees it, also when the conversion fails; a null surface gives the
// empty texture.
Texture toTexture(SDL_Surface* rendered) {
  Texture t;
  if (!rendered) return t;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return t;
  // Rows must be tightly packed for the upload.
  std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) *
                                    4);
  // SDL may pad rows: a surface 3 wide has 12 bytes of pixels a row even where the pitch is 16.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                static_cast<unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  t = uploadTexture(pixels.data(), rgba->w, rgba->h);
  SDL_FreeSurface(rgba);
  return t;
}
}  // namespace

// The reference points into a map node, so adding other labels leaves it valid; it ends when
// endFrame drops the entry.
const Texture& TextCache::get(const std::string& text, int pixelSize) {
  if (!ready_ || text.empty() || pixelSize < 4) return none_;
  if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
  auto key = std::make_pair(text, pixelSize);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Entry e;
  e.lastUsed = frame_;
  // A failed render is stored too, as an empty texture, so it is not retried each frame while the
  // label stays in use.
  if (auto* f = static_cast<TTF_Font*>(font(pixelSize)))
    e.texture = toTexture(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
  return entries_.emplace(std::move(key), e).first->second.texture;
}

int TextCache::width(const std::string& text, int pixelSize) {
  int w = 0, h = 0;
  auto* f = static_cast<TTF_Font*>(font(pixelSize));
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextExtent TextCache::extent(const std::string& text, int pixelSize) {
  int w = 0, h = 0;
  auto* f = static_cast<TTF_Font*>(font(pixelSize));
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(f))};
}

// Fills lines greedily, measuring each with the next word added. With room for about ten letters,
// "one two three" gives "one two" and "three", and 2 is returned. A word wider than maxWidth gets
// a line of its own, uncut, and runs of spaces shrink to one.
int TextCache::breakLines(const std::string& text, int pixelSize, int maxWidth,
                          std::string& broken) {
  broken.clear();
  std::string line;
  int lines = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer, pixelSize) > maxWidth) {
      broken += (lines ? "\n" : "") + line;
      ++lines;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) {
    broken += (lines ? "\n" : "") + line;
    ++lines;
  }
  return lines;
}

const Texture& TextCache::render(const std::string& key, const std::string& text, int pixelSize,
                                 bool lines) {
  Entry e;
  e.lastUsed = frame_;
  if (auto* f = static_cast<TTF_Font*>(font(pixelSize))) {
    const SDL_Color white{255, 255, 255, 255};
    if (lines) {
      TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
      e.texture = toTexture(
          TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0));  // 0: at newlines only
    } else {
      e.texture = toTexture(TTF_RenderUTF8_Blended(f, text.c_str(), white));
    }
  }
  return fittedEntries_.emplace(key, e).first->second.texture;
}

const Texture& TextCache::fitted(const std::string& text, int pixelSize, int maxWidth,
                                 int maxHeight) {
  if (!ready_ || text.empty() || pixelSize < 4) return none_;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  // The key holds the asked size, not the one finally drawn, so a repeated request hits without
  // measuring again.
  const std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}", text, pixelSize, maxWidth, maxHeight);
  if (auto it = fittedEntries_.find(key); it != fittedEntries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // A box of a line or two (a button, a label) keeps its text on one line; the caller
  // shrinks it to the width.
  auto* asked = static_cast<TTF_Font*>(font(pixelSize));
  // With a line skip of 20, a box 60 high may hold broken lines and one 59 high may not.
  const bool roomForLines = asked && maxHeight >= 3 * TTF_FontLineSkip(asked);
  if (!roomForLines || maxWidth <= 0 || text.find(' ') == std::string::npos ||
      width(text, pixelSize) <= maxWidth) {
    // One line, at the largest size up to the asked one that fits the box.
    const TextMeasure measure = [this, &text](float size) {
      return extent(text, static_cast<int>(size));
    };
    // The lower bound never exceeds the asked size: a request for 8 passes 8, not 12. The result
    // is cut to whole pixels, just as measure cuts the sizes it tries.
    const float fit = fitTextSize(
        static_cast<float>(pixelSize), static_cast<float>(maxWidth), static_cast<float>(maxHeight),
        static_cast<float>(std::min(kMinFittedPixelSize, pixelSize)), measure);
    return render(key, text, std::max(4, static_cast<int>(fit)), false);
  }
  // Break into lines, shrinking until they fit the height.
  std::string broken;
  int size = pixelSize;
  // Only the height ends the shrinking. From 40 the sizes run 36, 32, 28, 25, 22, 19, 17, 15, 13,
  // then 12, where it stops; a request below 12 leaves on the first pass. On exit broken holds the
  // lines measured at the final size, so render draws a matching pair.
  for (;;) {
    const int lines = breakLines(text, size, maxWidth, broken);
    auto* f = static_cast<TTF_Font*>(font(size));
    const int height = f ? lines * TTF_FontLineSkip(f) : 0;
    if (height <= maxHeight || size <= kMinFittedPixelSize) break;
    size = std::max(kMinFittedPixelSize, size * 9 / 10);
  }
  return render(key, broken, size, true);
}

void TextCache::endFrame() {
  ++frame_;
  // A label last used in frame 10 goes when frame_ reaches 131, as 121 exceeds 120.
  auto drop = [this](auto& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        deleteTexture(it->second.texture);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  };
  drop(entries_);
  drop(fittedEntries_);
}

}  // namespace engine::gl

#else  // SKYHAUL_NO_TTF_TEXT

#include "platform/core/log.h"

namespace engine::gl {

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
  log::warning("text: this build has no font renderer; text is not drawn");
}
TextCache::~TextCache() = default;
const Texture& TextCache::get(const std::string&, int) { return none_; }
const Texture& TextCache::fitted(const std::string&, int, int, int) { return none_; }
void TextCache::endFrame() { ++frame_; }

}  // namespace engine::gl

#endif  // SKYHAUL_NO_TTF_TEXT
