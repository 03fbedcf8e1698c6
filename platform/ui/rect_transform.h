#pragma once
// The screen rectangle of a UI object, in pixels with the origin at the lower-left corner of
// the screen. Pointer input hits the UI objects whose rectangle contains the pointer; the
// rectangle is set by the scene builder and is not derived from the parent's.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform : public Component {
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
};

}  // namespace engine
