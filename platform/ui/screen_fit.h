#pragma once
// How the 1920 x 1080 reference screen of the UI sits in a window: scaled uniformly to fit
// and centred. Both use pixels with the origin at the lower left.

#include <algorithm>

#include "platform/core/math.h"

namespace engine {

inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

struct ScreenFit {
  float scale = 1, offsetX = 0, offsetY = 0;

  static ScreenFit forWindow(int width, int height) {
    ScreenFit f;
    f.scale = std::min(static_cast<float>(width) / kReferenceWidth,
                       static_cast<float>(height) / kReferenceHeight);
    if (f.scale <= 0) f.scale = 1;
    f.offsetX = (static_cast<float>(width) - kReferenceWidth * f.scale) * 0.5f;
    f.offsetY = (static_cast<float>(height) - kReferenceHeight * f.scale) * 0.5f;
    return f;
  }
  /// Reference point to window pixel (origin lower left).
  Vec2 toWindow(Vec2 reference) const {
    return {offsetX + reference.x * scale, offsetY + reference.y * scale};
  }
  /// Window pixel (origin lower left) to reference point.
  Vec2 toReference(Vec2 window) const {
    return {(window.x - offsetX) / scale, (window.y - offsetY) / scale};
  }
};

}  // namespace engine
