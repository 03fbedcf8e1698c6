#pragma once
// One cell of the level carousel: shows its level picture, opaque white while its cell is
// the selected one and white at alpha 77/255 otherwise. Pressing it selects it.

#include "menu/level_carousel_context.h"
#include "menu/level_cell_data.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/level_carousel_view.h"

class LevelCell : public engine::CarouselCell<LevelCellData, LevelCarouselContext> {
 public:
  static constexpr float kUnselectedAlpha = 77.0f / 255.0f;

  engine::Ref<engine::Image> image;  // the picture, set by the scene

  /// Bound to the cell's button: scrolls to this cell and selects it.
  void OnPressed();

  void updateContent(const LevelCellData& data) override;
};
