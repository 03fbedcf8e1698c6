#pragma once
// The level carousel on the menu's carousel panel: a picture per level in a snapping scroll
// view, previous and next buttons that wrap around, a lock icon or a select button for the
// selected level, and pre-selection of the level after the one completed last.
//
// Cell k shows level k+1 and is open when the saved key "level" followed by k exists:
// "level0" is saved whenever the carousel is created, so level 1 is always open, and
// completing level n opens cell n.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "menu/level_carousel_context.h"
#include "menu/level_carousel_view.h"
#include "menu/level_cell_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class LevelCarousel : public engine::Component {
 public:
  engine::Ref<LevelCarouselView> scrollView;
  engine::Ref<engine::Button> prevCellButton;
  engine::Ref<engine::Button> nextCellButton;
  engine::Ref<engine::Text> selectedItemInfo;
  engine::Ref<engine::Object> LockIcon;           // shown while the selected level is locked
  engine::Ref<engine::Object> Selectbutton;       // shown while it is open; bound to SaveLevel
  int levelCount = 0;                             // one cell per level; set by the scene
  std::vector<std::string> LevelImages;           // picture of level n at position n-1
  engine::Ref<engine::Object> loading;            // loading screen shown when a level is chosen
  std::vector<LevelCellData> cellData;            // built by code, one entry per level
  std::shared_ptr<LevelCarouselContext> context;  // built by code

  /// Request to rebuild the carousel and pre-select again in the next frame (class-wide).
  static bool levelscroll;

  void HandlePrevButton();
  void HandleNextButton();
  /// The select button: starts the selected level through the menu controller.
  void SaveLevel();

  /// Names of the required references that are not set (empty when complete).
  std::vector<std::string> missingFields() const;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  void Build();
  void MoveToCell();
  void SelectCell(int index);
  void HandleSelectedIndexChanged(int index);
  void showLockState(int index);
  int selectedIndex() const { return context ? context->SelectedIndex() : -1; }
};
