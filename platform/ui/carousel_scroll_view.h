#pragma once
// The scrolling part of a snapping carousel: a strip of `itemCount()` cells along a scroll
// position measured in cells (0 centres the first cell, itemCount()-1 the last).
//   - Dragging inside the view's rectangle (a RectTransform on its object) moves the strip:
//     `cellSpacingPixels` of horizontal pointer movement moves it by one cell, to the left
//     for the next cells. While dragged the position may overshoot each end by half a cell.
//   - On release after a drag it snaps to the nearest cell over `snapDuration` and, once
//     it has settled there, reports that cell through settledOnCell().
//   - scrollTo() moves to a cell over a given duration; it reports nothing.
// Animations run on unscaled time with an ease-out curve, so a paused game still scrolls.
// A tap without movement neither scrolls nor snaps. Cells are laid out by the derived view.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/scrollbar.h"

namespace engine {

class CarouselScrollView : public Component {
 public:
  /// Seconds that a selection scrolls for (UpdateSelection of the level view).
  float scrollToDuration = 0.8f;
  /// Seconds of the snap after a drag.
  float snapDuration = 0.3f;
  /// Horizontal drag in pixels that moves the strip by one cell (must be positive).
  float cellSpacingPixels = 200.0f;
  /// Optional: shows the scroll position as a 0..1 value (set without notifying).
  Ref<Scrollbar> scrollbar;

  int itemCount() const { return itemCount_; }
  float scrollPosition() const { return position_; }
  /// The cell nearest to the position, within 0..itemCount()-1 (0 with no items).
  int nearestCell() const;
  /// Whether a scroll-to or a snap is under way.
  bool isScrolling() const { return animating_; }
  bool isDragging() const { return dragging_; }
  /// The cell the running animation ends on, else the nearest cell.
  int targetCell() const;

  /// Moves to `index` over `seconds` (at once when 0 or less). An index outside the items is
  /// clamped to them. A drag in progress is not interrupted: it snaps when released.
  void scrollTo(int index, float seconds);
  /// Moves to `index` at once.
  void jumpTo(int index) { scrollTo(index, 0.0f); }

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onFrame() override;

 protected:
  /// Sets the number of cells; the position is clamped into the new range.
  void setItemCount(int count);
  /// Place the cells for the current position (called whenever it changes).
  virtual void layoutCells() {}
  /// The strip settled on `index` after the player dragged it.
  virtual void settledOnCell(int /*index*/) {}

 private:
  void setPosition(float position);
  void startAnimation(float target, float seconds, bool reportWhenDone);
  float clampToItems(float position) const;

  int itemCount_ = 0;
  float position_ = 0.0f;
  bool dragging_ = false;
  bool moved_ = false;  // the current press has dragged the strip
  bool animating_ = false;
  bool reportWhenDone_ = false;
  float from_ = 0.0f, to_ = 0.0f, elapsed_ = 0.0f, duration_ = 0.0f;
};

}  // namespace engine
