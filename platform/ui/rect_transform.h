#pragma once
// The screen rectangle of a UI object, in pixels with the origin at the lower-left corner of
// the screen. Pointer input hits the UI objects whose rectangle contains the pointer; the
// rectangle is set by the scene builder and is not derived from the parent's.
//
// The anchors choose the part of the rectangle that is drawn: the rectangle is the whole
// extent (what anchors 0..1 cover), so a slider's fill with its upper anchor at x 0.4 shows
// the left 40% of it.

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

/// A rectangle on the screen: lower-left corner and size.
struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
};

class RectTransform : public Component, public Listed<RectTransform> {
 public:
  RectTransform() = default;
  RectTransform(float left, float bottom, float w, float h)
      : x(left), y(bottom), width(w), height(h) {}

  float x = 0, y = 0;           // lower-left corner
  float width = 0, height = 0;  // a rectangle of zero or negative size contains nothing
  /// Corners of the rectangle as fractions of its parent's (0..1 on each axis); a slider's
  /// fill moves the upper one to show its value.
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};

  /// Whether `point` lies inside (edges on the left and bottom included, right and top not).
  bool contains(Vec2 point) const {
    return width > 0 && height > 0 && point.x >= x && point.x < x + width && point.y >= y &&
           point.y < y + height;
  }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// The part of the rectangle between its anchors, each kept within 0..1 (an upper anchor
  /// below the lower one covers nothing).
  ScreenArea shownArea() const {
    const float x0 = clamp01(anchorMin.x), y0 = clamp01(anchorMin.y);
    const float x1 = clamp01(anchorMax.x), y1 = clamp01(anchorMax.y);
    return {x + width * x0, y + height * y0, x1 > x0 ? width * (x1 - x0) : 0.0f,
            y1 > y0 ? height * (y1 - y0) : 0.0f};
  }
};

}  // namespace engine
