#pragma once
// Text as textures: SDL2_ttf rasterises a label in white (tinted when drawn) at the pixel
// size it appears on screen, so text stays sharp at any window size. Text wider than a box
// with room for three lines or more breaks into centred lines between words, at the largest size
// up to the asked one whose lines fit the box; in a smaller box it stays one line, made
// smaller until it fits (platform/ui/text_fit.h). A rendered label is kept while it is drawn
// and dropped after it went unused for a while. Without the font file text is not drawn, with one
// log line.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/gl/pictures.h"
#include "platform/ui/text_fit.h"

namespace engine::gl {

class TextCache {
 public:
  explicit TextCache(std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of `text` at `pixelSize`; an empty texture (id 0) for empty text or
  /// without a font.
  const Texture& get(const std::string& text, int pixelSize);
  /// The texture of `text` fitted to a box of maxWidth x maxHeight pixels: one line at the
  /// largest size up to `pixelSize` that fits the box (fitTextSize) when the box has no room
  /// for three lines or the text fits its width; else lines broken between words at the
  /// largest size that fits the box (or the smallest readable size). Text too long for the
  /// box even at the smallest readable size stays that size; the caller scales it down.
  const Texture& fitted(const std::string& text, int pixelSize, int maxWidth, int maxHeight);
  /// Ends a frame: drops the labels not used for a while.
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    uint64_t lastUsed = 0;
  };
  void* font(int pixelSize);  // TTF_Font*
  int width(const std::string& text, int pixelSize);
  /// Width and line height of `text` on one line, in pixels (zero without the font).
  TextExtent extent(const std::string& text, int pixelSize);
  /// `text` with a newline wherever a line would pass maxWidth; the number of lines.
  int breakLines(const std::string& text, int pixelSize, int maxWidth, std::string& broken);
  const Texture& render(const std::string& key, const std::string& text, int pixelSize, bool lines);

  std::string fontFile_;
  bool ready_ = false;
  std::map<int, void*> fonts_;
  std::map<std::pair<std::string, int>, Entry> entries_;
  std::map<std::string, Entry> fittedEntries_;  // by text and box
  uint64_t frame_ = 0;
  Texture none_;
};

}  // namespace engine::gl
