#pragma once
// The size the game draws at. The window manager, another program or the player may make a
// window of any size up to what X allows (32767 pixels a side), but the driver draws and
// reads back only up to its viewport and renderbuffer limits, and a software rasteriser
// falls over well before X's. Every size that reaches OpenGL (viewport, framebuffers,
// screenshot buffers) goes through clampDrawableSize first.

namespace engine::gl {

/// The largest side the game draws, the same cap as the --size option's.
inline constexpr int kMaxDrawableSide = 16384;

struct DrawableSize {
  int width = 0, height = 0;
  bool operator==(const DrawableSize&) const = default;
};

/// `size` cut to at most kMaxDrawableSide and the driver's `maxWidth` x `maxHeight` (its
/// viewport and renderbuffer limits; 0 or less: not known), each side on its own; a side
/// below 1 becomes 1.
DrawableSize clampDrawableSize(DrawableSize size, int maxWidth, int maxHeight);

}  // namespace engine::gl
