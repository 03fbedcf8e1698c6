#include "platform/gl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace engine::gl {

namespace {
constexpr uint64_t kKeepFrames = 120;  // a label unused this long is dropped
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::warning(fmt::format("text: cannot start the font renderer ({}); text is not drawn", TTF_GetError()));
    return;
  }
  ready_ = true;
  if (!font(32)) {
    log::warning(fmt::format("text: cannot open the font {} ({}); text is not drawn", fontFile_, TTF_GetError()));
    ready_ = false;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) deleteTexture(e.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  if (TTF_WasInit()) TTF_Quit();
}

void* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  void* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (f) TTF_SetFontHinting(static_cast<TTF_Font*>(f), TTF_HINTING_LIGHT);
  fonts_[pixelSize] = f;
  return f;
}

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
  if (auto* f = static_cast<TTF_Font*>(font(pixelSize))) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(rendered);
      if (rgba) {
        // Rows must be tightly packed for the upload.
        std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        for (int y = 0; y < rgba->h; ++y)
          std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                      static_cast<unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                      static_cast<size_t>(rgba->w) * 4);
        e.texture = uploadTexture(pixels.data(), rgba->w, rgba->h);
        SDL_FreeSurface(rgba);
      }
    }
  }
  return entries_.emplace(std::move(key), e).first->second.texture;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      deleteTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
