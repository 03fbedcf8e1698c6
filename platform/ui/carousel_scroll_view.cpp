/*
 * Moves a strip position, counted in cells, by drag, by timed animation or at once. Each change
 * goes through setPosition(), which also updates the scrollbar and has the derived view lay out
 * its cells. A release after a drag snaps through the same animation as scrollTo(), but only the
 * snap reports its cell at the end. A press without movement leaves a running animation alone.
 */
#include "platform/ui/carousel_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

namespace {
// Fast at first, slowing towards the end: t = 0.5 already gives 1 - 0.125 = 0.875.
float easeOutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}
}  // namespace

int CarouselScrollView::nearestCell() const {
  if (itemCount_ <= 0) return 0;
  int k = static_cast<int>(std::lround(position_));
  return std::clamp(k, 0, itemCount_ - 1);
}

int CarouselScrollView::targetCell() const {
  return animating_ ? static_cast<int>(std::lround(to_)) : nearestCell();
}

float CarouselScrollView::clampToItems(float position) const {
  if (itemCount_ <= 0) return 0.0f;
  return std::clamp(position, 0.0f, static_cast<float>(itemCount_ - 1));
}

void CarouselScrollView::setItemCount(int count) {
  itemCount_ = std::max(0, count);
  // A running animation would otherwise end past the new last cell.
  if (animating_) to_ = clampToItems(to_);
  setPosition(clampToItems(position_));
}

void CarouselScrollView::scrollTo(int index, float seconds) {
  if (itemCount_ <= 0 || dragging_) return;
  startAnimation(clampToItems(static_cast<float>(index)), seconds, false);
}

void CarouselScrollView::startAnimation(float target, float seconds, bool reportWhenDone) {
  // The negated test also catches NaN, so duration_ is above 0 when onFrame() divides by it.
  if (!(seconds > 0.0f)) {
    animating_ = false;
    setPosition(target);
    if (reportWhenDone) settledOnCell(static_cast<int>(std::lround(target)));
    return;
  }
  animating_ = true;
  reportWhenDone_ = reportWhenDone;
  from_ = position_;
  to_ = target;
  elapsed_ = 0.0f;
  duration_ = seconds;
}

void CarouselScrollView::onFrame() {
  if (!animating_) return;
  elapsed_ += engine().clock().unscaledDeltaTime();
  float t = std::min(1.0f, elapsed_ / duration_);
  if (t < 1.0f) {
    setPosition(from_ + (to_ - from_) * easeOutCubic(t));
    return;
  }
  // Cleared before the report, so a scroll started from settledOnCell() stays running.
  animating_ = false;
  setPosition(to_);
  if (reportWhenDone_) settledOnCell(static_cast<int>(std::lround(to_)));
}

void CarouselScrollView::onPointerDown(const PointerEvent&) {
  if (itemCount_ <= 0) return;
  dragging_ = true;
  moved_ = false;
}

void CarouselScrollView::onDrag(const PointerEvent& event) {
  if (!dragging_ || !std::isfinite(event.delta.x)) return;
  animating_ = false;  // the player has taken hold of the strip
  moved_ = true;
  float spacing = cellSpacingPixels > 0.0f ? cellSpacingPixels : 1.0f;
  float next = position_ - event.delta.x / spacing;
  // With 5 cells the range is -0.5 to 4.5; released at 4.5, nearestCell() rounds to 5 and clamps
  // to 4.
  setPosition(std::clamp(next, -0.5f, static_cast<float>(itemCount_) - 0.5f));
}

void CarouselScrollView::onPointerUp(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  if (moved_) startAnimation(static_cast<float>(nearestCell()), snapDuration, true);
  moved_ = false;
}

void CarouselScrollView::setPosition(float position) {
  position_ = position;
  if (Scrollbar* bar = scrollbar.get())
    bar->setValueWithoutNotify(itemCount_ > 1 ? position_ / static_cast<float>(itemCount_ - 1)
                                              : 0.0f);
  layoutCells();
}

}  // namespace engine
