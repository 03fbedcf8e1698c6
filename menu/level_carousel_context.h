#pragma once
// The carousel's selection state, shared by the carousel controller, its view and the cells.

#include <functional>

class LevelCarouselContext {
 public:
  /// Called with the new index whenever the selection changes to another value.
  std::function<void(int)> OnSelectedIndexChanged;

  /// Cell index 0 to 14 of the selected level; -1 before the first selection.
  int SelectedIndex() const { return selectedIndex_; }
  /// Stores `index`; when it differs from the previous value and a callback is set, calls it.
  void setSelectedIndex(int index) {
    const bool changed = index != selectedIndex_;
    selectedIndex_ = index;
    if (changed && OnSelectedIndexChanged) OnSelectedIndexChanged(index);
  }

 private:
  int selectedIndex_ = -1;
};
