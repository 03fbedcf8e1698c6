#pragma once
// The snapping carousel of level pictures, generic over the game's cell data and selection
// context:
//   Context must offer `void setSelectedIndex(int)`; the view calls it on a selection.
//   Cells are components derived from CarouselCell<CellData, Context>; the scene adds them
//   to the view in order with addCell(), and cell k shows data entry k.
//
//   UpdateData(data, context)  take the cell list and the context, set the number of items,
//                              redraw the cells;
//   UpdateSelection(index)     scroll to the cell over `scrollToDuration`, set the
//                              context's selected index to `index`, redraw the cells;
//   after a drag that settles on cell k: set the selected index to k and redraw.
// Redrawing gives each cell its index, its data entry (cells without an entry are hidden)
// and its place on the strip: position 0.5 is the centre, one cell further is
// `cellInterval` further. A cell whose object has a RectTransform is moved to its place
// inside the view's rectangle, so taps land on the cell drawn there.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/ui/carousel_scroll_view.h"
#include "platform/ui/rect_transform.h"

namespace engine {

template <class CellData, class Context>
class LevelCarouselView;

/// One cell of a LevelCarouselView.
template <class CellData, class Context>
class CarouselCell : public Component {
 public:
  using View = LevelCarouselView<CellData, Context>;

  /// The item index this cell shows (-1 before the first redraw).
  int index() const { return index_; }
  /// The cell's place along the strip, 0.5 at the centre.
  float position() const { return position_; }
  /// The view the cell belongs to (empty before addCell).
  View* view() const { return view_.get(); }
  /// The context given to the view's UpdateData; null before it.
  Context* context() const { return view_ ? view_->context() : nullptr; }

  /// Show `data`; called on every redraw.
  virtual void updateContent(const CellData& data) = 0;
  /// Place the cell at `position` (default: nothing beyond what the view does).
  virtual void updatePosition(float /*position*/) {}

 private:
  friend View;
  Ref<View> view_;
  int index_ = -1;
  float position_ = 0.0f;
};

template <class CellData, class Context>
class LevelCarouselView : public CarouselScrollView {
 public:
  using Cell = CarouselCell<CellData, Context>;

  /// Distance along the strip between neighbouring cells (the strip spans 0..1).
  float cellInterval = 0.2f;

  /// Registers a cell; cell k (in order of adding) shows data entry k.
  void addCell(Cell& cell) {
    cell.view_ = this;
    cells_.emplace_back(&cell);
  }
  size_t cellCount() const { return cells_.size(); }
  /// Cell number `k`, or null when there is none (or it was destroyed).
  Cell* cell(size_t k) const { return k < cells_.size() ? cells_[k].get() : nullptr; }

  const std::vector<CellData>& data() const { return data_; }
  Context* context() const { return context_.get(); }

  void UpdateData(std::vector<CellData> data, std::shared_ptr<Context> context) {
    data_ = std::move(data);
    context_ = std::move(context);
    setItemCount(static_cast<int>(data_.size()));
    Refresh();
  }

  /// Scroll to `index`, select it and redraw. An index outside the data is ignored.
  void UpdateSelection(int index) {
    if (index < 0 || index >= static_cast<int>(data_.size())) return;
    scrollTo(index, scrollToDuration);
    if (context_) context_->setSelectedIndex(index);
    Refresh();
  }

  /// Redraws every cell: content and place.
  void Refresh() {
    for (size_t k = 0; k < cells_.size(); ++k) {
      Cell* c = cells_[k].get();
      if (!c) continue;
      c->index_ = static_cast<int>(k);
      bool has = k < data_.size();
      if (c->object().activeSelf() != has) c->object().setActive(has);
      if (has) c->updateContent(data_[k]);
    }
    layoutCells();
  }

 protected:
  void layoutCells() override {
    const RectTransform* frame = object().template get<RectTransform>();
    for (size_t k = 0; k < cells_.size(); ++k) {
      Cell* c = cells_[k].get();
      if (!c) continue;
      float p = 0.5f + (static_cast<float>(k) - scrollPosition()) * cellInterval;
      c->position_ = p;
      if (frame)
        if (auto* r = c->object().template get<RectTransform>()) {
          r->x = frame->x + p * frame->width - r->width * 0.5f;
          r->y = frame->y + (frame->height - r->height) * 0.5f;
        }
      c->updatePosition(p);
    }
  }
  void settledOnCell(int index) override {
    if (context_) context_->setSelectedIndex(index);
    Refresh();
  }

 private:
  std::vector<Ref<Cell>> cells_;
  std::vector<CellData> data_;
  std::shared_ptr<Context> context_;
};

}  // namespace engine
