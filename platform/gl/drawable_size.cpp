/*
 * Limits width and height independently, so a clamped size may lose its proportions.
 */
#include "platform/gl/drawable_size.h"

#include <algorithm>

namespace engine::gl {

DrawableSize clampDrawableSize(DrawableSize size, int maxWidth, int maxHeight) {
  auto side = [](int value, int driverMax) {
    // With a driver limit of 8192, a side of 20000 becomes 8192; with 0 it becomes 16384.
    const int cap = driverMax > 0 ? std::min(kMaxDrawableSide, driverMax) : kMaxDrawableSide;
    return std::clamp(value, 1, cap);
  };
  return {side(size.width, maxWidth), side(size.height, maxHeight)};
}

}  // namespace engine::gl
