#pragma once
// What the UI looks like this frame, as data for a backend to submit: quads in draw order,
// each textured by a picture, by a page of the glyph atlas, or plain, with its colour, clip
// rectangle and turn. Texts have become glyph quads; `texts` says which quads each one took.
// Coordinates are window pixels with the origin at the lower left.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// A scissor rectangle in window pixels; `on` false draws everywhere.
struct UiClip {
  bool on = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const UiClip&) const = default;
};

enum class UiTexture : uint8_t {
  Plain,    // the colour alone
  Picture,  // the picture named `picture`, its rows from the top
  Glyphs,   // page `page` of the glyph atlas: coverage, tinted by the colour
};

struct UiQuad {
  UiTexture texture = UiTexture::Plain;
  int page = 0;
  /// Valid while the objects the list was built from stay unchanged (until the next build).
  std::string_view picture;
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;       // texture corners: v0 at the top edge
  float rotation = 0;                         // degrees counter-clockwise about the centre
  Color color;
  UiClip clip;
};

struct UiTextRun {
  std::string_view text;
  int pixelSize = 0;  // the size the text was set at
  int lines = 0;
  size_t firstQuad = 0, quadCount = 0;  // its shadow's glyphs, then its own
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  std::vector<UiTextRun> texts;
  int elements = 0;  // images, texts and controls drawn
  void clear() {
    quads.clear();
    texts.clear();
    elements = 0;
  }
};

}  // namespace engine
