#pragma once
// Fitting a line of text to its rectangle: the largest letter size, up to the one asked
// for, at which the line fits the box in width and in height. A caption longer than its
// button is drawn smaller rather than over the button's rim. The measuring is the caller's
// (the renderer's font), so the rule holds for any font.

#include <functional>

namespace engine {

/// The size a line of text takes on the screen.
struct TextExtent {
  float width = 0, height = 0;
};

/// Measures the text at a letter size; sizes and extents in the same units as the box.
using TextMeasure = std::function<TextExtent(float size)>;

/// The largest size from `minSize` up to `asked` whose measured extent fits boxWidth x
/// boxHeight. When even `minSize` does not fit (or the box is empty) it is `minSize`: the
/// caller scales that down or leaves it out. A measure that is not a finite number or is
/// negative counts as not fitting.
float fitTextSize(float asked, float boxWidth, float boxHeight, float minSize,
                  const TextMeasure& measure);

}  // namespace engine
