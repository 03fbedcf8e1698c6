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
