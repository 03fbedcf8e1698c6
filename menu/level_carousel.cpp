/*
 * Builds the cell list and a fresh selection context, hands both to the scroll view, and
 * pre-selects a cell from saved progress. The buttons ask the view to move, and a changed index
 * comes back through the context's callback, which updates the text and the lock state. Build runs
 * at start and again in the frame after levelscroll is set, replacing the context each time.
 */
#include "menu/level_carousel.h"

#include <fmt/format.h>

#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/log.h"

bool LevelCarousel::levelscroll = false;

void LevelCarousel::onCreate() {
  engine::Ref<LevelCarousel> self(this);
  if (engine::Button* prev = prevCellButton.get())
    prev->addClickHandler([self] {
      if (self) self->HandlePrevButton();
    });
  if (engine::Button* next = nextCellButton.get())
    next->addClickHandler([self] {
      if (self) self->HandleNextButton();
    });
  engine::prefs(engine()).setString(SavedProgress::levelKey(0), SavedProgress::kUnlocked);
  engine::prefs(engine()).setString(SavedProgress::levelKey(levelCount), SavedProgress::kUnlocked);
}

void LevelCarousel::onStart() { Build(); }

void LevelCarousel::onFrame() {
  // Checked every frame, so a level key saved while the carousel is up opens its cell without a
  // rebuild.
  showLockState(selectedIndex());
  if (levelscroll) {
    Build();
    levelscroll = false;
  }
}

void LevelCarousel::Build() {
  cellData.clear();
  for (int n = 1; n <= levelCount; ++n) {
    const size_t picture = static_cast<size_t>(n - 1);
    cellData.push_back(
        {std::to_string(n), picture < LevelImages.size() ? LevelImages[picture] : ""});
  }
  context = std::make_shared<LevelCarouselContext>();
  context->OnSelectedIndexChanged = [self = engine::Ref<LevelCarousel>(this)](int index) {
    if (self) self->HandleSelectedIndexChanged(index);
  };
  // The callback is already in place, so going from -1 to 0 shows the first cell's lock state
  // before the view has its data.
  context->setSelectedIndex(0);
  scrollView->UpdateData(cellData, context);
  scrollView->UpdateSelection(context->SelectedIndex());
  MoveToCell();
}

void LevelCarousel::MoveToCell() {
  // Counted wide: the store may hold any int, and the one after the largest must not wrap.
  const long long n = static_cast<long long>(SavedProgress::currentLevel(engine())) + 1;
  engine::log::info("Current Level :- " + std::to_string(n));
  // A saved 4 gives n 5 and selects cell 4, which is level 5; a negative saved value passes this
  // test but is turned away by the range check in SelectCell.
  if (n <= levelCount - 1) SelectCell(static_cast<int>(n - 1));
}

void LevelCarousel::SelectCell(int index) {
  if (index >= 0 && index < static_cast<int>(cellData.size())) scrollView->UpdateSelection(index);
}

void LevelCarousel::HandlePrevButton() {
  if (!context) return;
  // Wraps by stepping past the end first: with 15 levels, index 0 becomes 15 and the next line
  // selects 14.
  if (context->SelectedIndex() == 0) context->setSelectedIndex(levelCount);
  SelectCell(context->SelectedIndex() - 1);
}

void LevelCarousel::HandleNextButton() {
  if (!context) return;
  // The same wrap forwards: the last index becomes -1, so the next line selects 0.
  if (context->SelectedIndex() == levelCount - 1) context->setSelectedIndex(-1);
  SelectCell(context->SelectedIndex() + 1);
}

void LevelCarousel::HandleSelectedIndexChanged(int index) {
  if (engine::Text* info = selectedItemInfo.get())
    info->text = fmt::format("Selected item info: index {0}", index);
  showLockState(index);
}

void LevelCarousel::showLockState(int index) {
  const bool open = engine::prefs(engine()).hasKey(SavedProgress::levelKey(index));
  LockIcon->setActive(!open);
  Selectbutton->setActive(open);
}

void LevelCarousel::SaveLevel() {
  // Cells count from 0 and levels from 1, so cell 4 starts level 5.
  const int level = selectedIndex() + 1;
  loading->setActive(true);
  engine::prefs(engine()).setInt(SavedProgress::kLevel, level);
  mainmenu* menu = mainmenu::instance.get();
  if (!menu) {
    engine::log::error("LevelCarousel: no menu controller to start level " + std::to_string(level));
    return;
  }
  menu->levelselection(level);
}

std::vector<std::string> LevelCarousel::missingFields() const {
  std::vector<std::string> missing;
  auto need = [&](bool present, const char* name) {
    if (!present) missing.emplace_back(name);
  };
  need(bool(scrollView), "scrollView");
  need(bool(prevCellButton), "prevCellButton");
  need(bool(nextCellButton), "nextCellButton");
  need(bool(selectedItemInfo), "selectedItemInfo");
  need(bool(LockIcon), "LockIcon");
  need(bool(Selectbutton), "Selectbutton");
  need(levelCount > 0, "levelCount (at least one level)");
  need(LevelImages.size() >= static_cast<size_t>(levelCount),
       "LevelImages (a picture for each level)");
  need(bool(loading), "loading");
  return missing;
}
