#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxSteps = 40;         // a font is measured at most this often per line
constexpr float kStepShrink = 0.95f;  // when the estimate still does not fit
bool valid(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

float fitTextSize(float asked, float boxWidth, float boxHeight, float minSize,
                  const TextMeasure& measure) {
  if (!(minSize > 0) || !std::isfinite(minSize)) minSize = 1;
  if (!(asked > minSize) || !std::isfinite(asked)) return minSize;
  if (!(boxWidth > 0) || !(boxHeight > 0) || !measure) return minSize;
  float size = asked;
  for (int step = 0; step < kMaxSteps && size > minSize; ++step) {
    const TextExtent e = measure(size);
    if (!valid(e.width) || !valid(e.height)) {
      size *= kStepShrink;
      continue;
    }
    if (e.width <= boxWidth && e.height <= boxHeight) return size;
    // Text grows about in proportion to its size: aim at the size that just fits, and step
    // below it when the font's hinting makes the estimate fall short.
    float k = 1;
    if (e.width > boxWidth) k = std::min(k, boxWidth / e.width);
    if (e.height > boxHeight) k = std::min(k, boxHeight / e.height);
    size = std::min(size * kStepShrink, size * k);
  }
  return minSize;
}

}  // namespace engine
