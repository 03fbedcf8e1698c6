/*
 * Draws one cell and turns a short press into a selection: the press position is kept until
 * release, and a tap waits for the end of the frame before asking the view to select this cell.
 */
#include "menu/level_cell.h"

void LevelCell::OnPressed() {
  if (View* v = view()) v->UpdateSelection(index());
}

void LevelCell::updateContent(const LevelCellData& data) {
  engine::Image* picture = image.get();
  if (!picture) return;
  picture->sprite = data.LevelImage;
  const LevelCarouselContext* ctx = context();
  const bool selected = ctx && ctx->SelectedIndex() == index();
  picture->color = engine::Color{1.0f, 1.0f, 1.0f, selected ? 1.0f : kUnselectedAlpha};
}

void LevelCell::onPointerDown(const engine::PointerEvent& event) {
  pressedAt_ = event.position;
  pressed_ = true;
}

void LevelCell::onPointerUp(const engine::PointerEvent& event) {
  if (!pressed_) return;
  pressed_ = false;
  const engine::Vec2 moved = event.position - pressedAt_;
  // Compares squares: a move of (6, 7) gives 85, under 100, and is a tap; (6, 8) gives 100 and is
  // not.
  if (moved.x * moved.x + moved.y * moved.y < kTapPixels * kTapPixels)
    startRoutine(pressAfterInput());
}

engine::Routine LevelCell::pressAfterInput() {
  // The strip gets the release after its cells and ignores a scroll while it is held.
  co_await engine::EndOfFrame{};
  OnPressed();
}
