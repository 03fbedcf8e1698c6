#pragma once
// Text as textures: SDL2_ttf rasterises a label in white (tinted when drawn) at the pixel
// size it appears on screen, so text stays sharp at any window size. A rendered label is
// kept while it is drawn and dropped after it went unused for a while. Without the font
// file text is not drawn, with one log line.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/gl/pictures.h"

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
  /// Ends a frame: drops the labels not used for a while.
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    uint64_t lastUsed = 0;
  };
  void* font(int pixelSize);  // TTF_Font*

  std::string fontFile_;
  bool ready_ = false;
  std::map<int, void*> fonts_;
  std::map<std::pair<std::string, int>, Entry> entries_;
  uint64_t frame_ = 0;
  Texture none_;
};

}  // namespace engine::gl
