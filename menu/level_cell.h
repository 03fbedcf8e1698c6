#pragma once
// One cell of the level carousel: shows its level picture, opaque white while its cell is
// the selected one and white at alpha 77/255 otherwise. Pressing it selects it.
//
// A tap (a press released within kTapPixels of where it went down) presses the cell once the
// frame's input is over, after the strip has handled the same release; a press that dragged
// the strip further is left to the strip's snapping.

#include "menu/level_carousel_context.h"
#include "menu/level_cell_data.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/level_carousel_view.h"

class LevelCell : public engine::CarouselCell<LevelCellData, LevelCarouselContext> {
 public:
  static constexpr float kUnselectedAlpha = 77.0f / 255.0f;
  static constexpr float kTapPixels = 10.0f;

  engine::Ref<engine::Image> image;  // the picture, set by the scene

  /// Scrolls to this cell and selects it.
  void OnPressed();

  void updateContent(const LevelCellData& data) override;
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

 private:
  engine::Routine pressAfterInput();

  engine::Vec2 pressedAt_;
  bool pressed_ = false;
};
