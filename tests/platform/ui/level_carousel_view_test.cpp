// The snapping carousel: data and cells, selection over the scroll-to duration, drags that
// snap to a cell and report it, and taps that do not move it.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/ui/level_carousel_view.h"
#include "platform/ui/scrollbar.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::input::PointerPhase;
using engine::input::queuePointer;
using input_test::InputTest;

// Runs a carousel over labelled items and watches it from both ends: TestCell records what a cell
// was told to draw, and Selection records what was reported as selected. The fixture adds fifteen
// cells to one strip, and fill() hands over the items with a fresh Selection. Tests then move the
// view by UpdateSelection, jumpTo or queued drags and run frames to let scrolling and snapping
// finish. A test has to call fill() before it touches the context, which is null until then.
struct Item {
  std::string label;
};
struct Selection {
  int selected = -1;
  std::vector<int> history;
  // The history shows repeated or extra reports, which the last index alone would hide.
  void setSelectedIndex(int index) {
    selected = index;
    history.push_back(index);
  }
};
using View = engine::LevelCarouselView<Item, Selection>;

class TestCell : public engine::CarouselCell<Item, Selection> {
 public:
  std::string shown;
  int redraws = 0;
  void updateContent(const Item& item) override {
    shown = item.label;
    ++redraws;
  }
};

class UiCarouselTest : public InputTest {
 protected:
  static constexpr int kCells = 15;
  // strip has to be declared before view, since members are initialised in that order and view is
  // added to strip.
  UiCarouselTest() : strip(uiObject("Scroll View", 0, 0, 1000, 200)), view(strip.add<View>()) {
    for (int k = 0; k < kCells; ++k) {
      auto& o = uiObject("Cell" + std::to_string(k), 0, 0, 100, 100, &strip);
      cells.push_back(&o.add<TestCell>());
      view.addCell(*cells.back());
    }
    view.scrollToDuration = 0.8f;
  }
  // Labels count from 1 while indices count from 0, so cell 0 shows "1" and a mix-up of the two is
  // noticed. Selection starts again at -1 with an empty history on each call.
  void fill(int n) {
    std::vector<Item> items;
    for (int k = 0; k < n; ++k) items.push_back({std::to_string(k + 1)});
    context = std::make_shared<Selection>();
    view.UpdateData(items, context);
  }

  engine::Object& strip;
  View& view;
  std::vector<TestCell*> cells;
  std::shared_ptr<Selection> context;
};

TEST_F(UiCarouselTest, UpdateDataGivesEachCellItsEntryAndHidesTheRest) {
  fill(12);
  EXPECT_EQ(view.itemCount(), 12);
  EXPECT_EQ(view.context(), context.get());
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(cells[k]->shown, std::to_string(k + 1));
    EXPECT_EQ(cells[k]->index(), k);
    EXPECT_EQ(cells[k]->context(), context.get());
  }
  // With 12 items for 15 cells, cells 12 to 14 have no entry and are switched off.
  for (int k = 12; k < kCells; ++k) EXPECT_FALSE(cells[k]->object().activeSelf()) << k;
  EXPECT_EQ(context->selected, -1) << "UpdateData selects nothing";
}

TEST_F(UiCarouselTest, UpdateSelectionSelectsAtOnceAndScrollsOverTheDuration) {
  fill(15);
  view.UpdateSelection(10);
  EXPECT_EQ(context->selected, 10);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 0.0f) << "scrolling has only begun";
  EXPECT_EQ(view.targetCell(), 10);
  frames(24, 1.0 / 60.0);  // 0.4 s: on the way, not there
  EXPECT_GT(view.scrollPosition(), 0.0f);
  EXPECT_LT(view.scrollPosition(), 10.0f);
  EXPECT_TRUE(view.isScrolling());
  // 24 + 25 = 49 frames of 1/60 s make about 0.817 s, one frame more than 0.8 s needs, so rounding
  // in the summed time cannot leave the scroll unfinished.
  frames(25, 1.0 / 60.0);  // past 0.8 s
  EXPECT_FLOAT_EQ(view.scrollPosition(), 10.0f);
  EXPECT_FALSE(view.isScrolling());
  EXPECT_EQ(context->history, (std::vector<int>{10})) << "scroll-to reports nothing more";
  EXPECT_EQ(cells[10]->redraws, 2) << "UpdateData and UpdateSelection redraw";
}

TEST_F(UiCarouselTest, ScrollToDurationIsTheSceneSetting) {
  fill(15);
  view.scrollToDuration = 0.25f;
  view.UpdateSelection(3);
  // A single step of 0.25 s covers the whole shortened duration; with the fixture's 0.8 s the view
  // would still be on its way.
  frames(1, 0.25);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 3.0f);
}

TEST_F(UiCarouselTest, SelectionOutsideTheDataIsIgnored) {
  fill(15);
  // 15 is one past the last index of fifteen items, and -1 is one below the first.
  view.UpdateSelection(15);
  view.UpdateSelection(-1);
  EXPECT_EQ(context->selected, -1);
  EXPECT_FALSE(view.isScrolling());
}

TEST_F(UiCarouselTest, CellsArePlacedAlongTheStripAroundTheCentre) {
  fill(15);
  view.jumpTo(4);
  EXPECT_FLOAT_EQ(cells[4]->position(), 0.5f);
  EXPECT_FLOAT_EQ(cells[5]->position(), 0.5f + view.cellInterval);
  EXPECT_FLOAT_EQ(cells[3]->position(), 0.5f - view.cellInterval);
  // The centred cell's rectangle is centred in the view, so a tap there hits it.
  EXPECT_EQ(engine::input::hitTest(*game, {500, 100}), &cells[4]->object());
}

TEST_F(UiCarouselTest, DragSnapsToTheNearestCellAndReportsItOnceSettled) {
  fill(15);
  queuePointer(*game, PointerPhase::Press, {500, 100});
  queuePointer(*game, PointerPhase::Drag, {300, 100});  // one cell to the left: next cell
  queuePointer(*game, PointerPhase::Drag, {200, 100});  // and a half
  frames(1);
  EXPECT_TRUE(view.isDragging());
  // 200 units of pointer travel are one cell, so 500 to 200 is 300 / 200 = 1.5 cells. The position
  // follows the pointer without rounding while the drag lasts.
  EXPECT_FLOAT_EQ(view.scrollPosition(), 1.5f);
  // 310 units of travel make 1.55 cells, which avoids the tie at 1.5 and rounds to cell 2.
  queuePointer(*game, PointerPhase::Drag, {190, 100});  // just past the half: snaps to 2
  queuePointer(*game, PointerPhase::Release, {190, 100});
  frames(1);
  EXPECT_FALSE(view.isDragging());
  EXPECT_EQ(view.targetCell(), 2);
  EXPECT_EQ(context->selected, -1) << "reported only when it settles";
  frames(30);  // snapDuration 0.3 s
  EXPECT_FLOAT_EQ(view.scrollPosition(), 2.0f);
  EXPECT_EQ(context->history, (std::vector<int>{2}));
}

TEST_F(UiCarouselTest, DragByAMovementThatIsNotFiniteLeavesThePosition) {
  testing_support::expectErrorLine("Input axis Mouse X: refused a value that is not a number");
  fill(15);
  queuePointer(*game, PointerPhase::Press, {500, 100});
  queuePointer(*game, PointerPhase::Drag, {300, 100});  // one cell on
  // This comes in the same frame as the valid drag, so the position must keep that drag's one cell
  // and drop only the infinite step.
  queuePointer(*game, PointerPhase::Drag, {std::numeric_limits<float>::infinity(), 100});
  frames(1);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 1.0f);
  queuePointer(*game, PointerPhase::Release, {300, 100});
  frames(31);
  EXPECT_EQ(context->history, (std::vector<int>{1}));
}

TEST_F(UiCarouselTest, DragBeyondTheEndsSnapsBackToTheEndCell) {
  fill(15);
  queuePointer(*game, PointerPhase::Press, {500, 100});
  queuePointer(*game, PointerPhase::Drag, {5000, 100});  // far to the right: before the first cell
  frames(1);
  // 4500 units to the right would be 22.5 cells back; the limit stops the view at -0.5.
  EXPECT_FLOAT_EQ(view.scrollPosition(), -0.5f) << "overshoot is limited to half a cell";
  queuePointer(*game, PointerPhase::Release, {5000, 100});
  frames(40);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 0.0f);
  EXPECT_EQ(context->selected, 0);
}

TEST_F(UiCarouselTest, TapWithoutMovementNeitherScrollsNorSelects) {
  fill(15);
  view.UpdateSelection(6);
  frames(60);
  // Cleared after the scroll to 6 has finished, so anything recorded from here on comes from the
  // tap.
  context->history.clear();
  queuePointer(*game, PointerPhase::Press, {500, 100});
  queuePointer(*game, PointerPhase::Release, {500, 100});
  frames(60);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 6.0f);
  EXPECT_TRUE(context->history.empty());
}

TEST_F(UiCarouselTest, DragTakesOverFromARunningScroll) {
  fill(15);
  view.UpdateSelection(10);
  frames(6);
  float reached = view.scrollPosition();
  queuePointer(*game, PointerPhase::Press, {500, 100});
  // The pointer does not move, but the Drag event alone makes this a drag and not a tap: the
  // scroll to 10 is dropped and the view snaps to the cell nearest to where it had got.
  queuePointer(*game, PointerPhase::Drag, {500, 100});
  queuePointer(*game, PointerPhase::Release, {500, 100});
  frames(60);
  EXPECT_NEAR(view.scrollPosition(), std::round(reached), 1e-6);
  EXPECT_EQ(context->selected, static_cast<int>(std::round(reached)));
}

TEST_F(UiCarouselTest, ScrollbarMirrorsThePositionWithoutNotifying) {
  auto& bar = game->createObject("bar").add<engine::Scrollbar>();
  int notified = 0;
  bar.addValueChangedHandler([&](float) { ++notified; });
  view.scrollbar = &bar;
  fill(15);
  view.jumpTo(7);
  // Cell 7 of 0 to 14 is 7 / 14 = 0.5 of the way along.
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  EXPECT_EQ(notified, 0);
}

TEST_F(UiCarouselTest, FewerItemsClampThePosition) {
  fill(15);
  view.jumpTo(14);
  fill(5);
  // Position 14 is past the end of five items, so it falls back to the last index, 4.
  EXPECT_FLOAT_EQ(view.scrollPosition(), 4.0f);
  fill(0);
  // Without items the nearest cell is still 0, so this index alone does not prove that an item
  // exists.
  EXPECT_EQ(view.nearestCell(), 0);
  view.UpdateSelection(0);  // nothing to select
  EXPECT_EQ(context->selected, -1);
}

}  // namespace
