// The level carousel: the saved open levels, pre-selection of the level after the one
// completed last, wrap-around of the previous and next buttons, locked cells, the cells'
// tint and the select button.

#include <gtest/gtest.h>

#include <limits>

#include "menu/level_cell.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuSceneTest;
namespace sp = SavedProgress;

// Works the level carousel through its buttons, its cells, pointer input and the saved store, then
// checks the selected cell, the information line and the lock and select buttons. Cells count from
// 0 and levels from 1, so cell k stands for level k + 1, and completing level n opens cell n.
// Saved progress is written before the menu opens; a change made later needs the rebuild flag and
// one more frame to show. The last test uses the selection context alone, without a scene.
class MenuCarouselTest : public MenuSceneTest {
 protected:
  void openCarousel() {
    openMenu();
    click("play");
    settle();
    click("playButtonTruck");
    settle();
    ASSERT_TRUE(shown("LevelSelectionPanel"));
  }
  void openAllLevels() {
    // A level's own number under its key marks it as completed, which opens the cell after it;
    // cell 0 is open without any entry.
    for (int n = 1; n <= 15; ++n) store.setInt(sp::levelKey(n), n);
  }
  std::string info() { return object("selectedItemInfo").get<engine::Text>()->text; }
};

TEST_F(MenuCarouselTest, CreationSavesLevelZeroAndFifteenAsUnlocked) {
  // An integer is stored first, so the check below shows that creating the menu replaces it with
  // the unlocked text.
  store.setInt(sp::levelKey(15), 15);
  openMenu();
  EXPECT_EQ(store.getString(sp::levelKey(0)), sp::kUnlocked);
  EXPECT_EQ(store.getString(sp::levelKey(15)), sp::kUnlocked);
}

TEST_F(MenuCarouselTest, PreSelectsTheCellAfterTheLevelCompletedLast) {
  struct Case {
    int currentLevel;
    int cell;
  };
  // The last rows are stored values no completion writes; they leave cell 0 selected.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{13, 13}, Case{14, 0}, Case{15, 0},
                 Case{-5, 0}, Case{std::numeric_limits<int>::max(), 0}}) {
    // Store and log are emptied for each row, so neither a value nor a line from the previous row
    // can satisfy the checks.
    store.clear();
    // The first row leaves the key out altogether and so covers a store without a saved level.
    if (c.currentLevel != 0) store.setInt(sp::kCurrentLevel, c.currentLevel);
    logs.clear();
    openMenu();
    EXPECT_EQ(selectedCell(), c.cell) << "CurrentLevel " << c.currentLevel;
    // The expected number is one more than the stored value and is worked out in a wider type: for
    // the largest int, 2147483647, the line must show 2147483648, which would overflow an int.
    EXPECT_TRUE(logs.contains("Current Level :- " +
                              std::to_string(static_cast<long long>(c.currentLevel) + 1)))
        << "CurrentLevel " << c.currentLevel;
  }
}

TEST_F(MenuCarouselTest, PreviousOfTheFirstCellIsTheLastAndNextOfTheLastIsTheFirst) {
  openAllLevels();
  openCarousel();
  ASSERT_EQ(selectedCell(), 0);
  // The selection runs 0, 14, 13 on the way back and 14, 0, 1 on the way forward, crossing the
  // wrap in both directions.
  click("prevCellButton");
  EXPECT_EQ(selectedCell(), 14);
  click("prevCellButton");
  EXPECT_EQ(selectedCell(), 13);
  click("nextCellButton");
  click("nextCellButton");
  EXPECT_EQ(selectedCell(), 0);
  click("nextCellButton");
  EXPECT_EQ(selectedCell(), 1);
}

TEST_F(MenuCarouselTest, InformationLineCountsCellsFromZero) {
  openCarousel();
  EXPECT_EQ(info(), "Selected item info: index 0");
  click("nextCellButton");
  EXPECT_EQ(info(), "Selected item info: index 1");
}

TEST_F(MenuCarouselTest, OnlyLevelOneIsOpenOnAFreshStore) {
  openCarousel();
  EXPECT_TRUE(shown("Selectbutton"));
  EXPECT_FALSE(shown("LockIcon"));
  // Stops at cell 14, since one more step would wrap round to the open cell 0.
  for (int k = 1; k < 15; ++k) {
    click("nextCellButton");
    frames(1);
    EXPECT_TRUE(shown("LockIcon")) << "cell " << k;
    EXPECT_FALSE(shown("Selectbutton")) << "cell " << k;
  }
}

TEST_F(MenuCarouselTest, CompletingLevelNOpensCellNAfterARebuild) {
  openCarousel();
  click("nextCellButton");
  frames(1);
  ASSERT_TRUE(shown("LockIcon"));
  store.setInt(sp::levelKey(1), 1);  // level 1 completed
  store.setInt(sp::kCurrentLevel, 1);
  // Asks for a rebuild in the next frame. The store has to be written before that frame runs,
  // because the rebuild takes the open levels and the selection from it.
  LevelCarousel::levelscroll = true;
  frames(1);
  EXPECT_EQ(selectedCell(), 1);
  EXPECT_TRUE(shown("Selectbutton"));
  EXPECT_FALSE(shown("LockIcon"));
  click("nextCellButton");
  frames(1);
  EXPECT_TRUE(shown("LockIcon")) << "level 3 stays closed";
}

TEST_F(MenuCarouselTest, TheSelectedCellIsOpaqueAndTheOthersFaded) {
  openCarousel();
  click("nextCellButton");
  for (int k = 0; k < 15; ++k) {
    const engine::Image* picture = object("LevelCell" + std::to_string(k)).get<engine::Image>();
    EXPECT_FLOAT_EQ(picture->color.a, k == 1 ? 1.0f : LevelCell::kUnselectedAlpha) << k;
    EXPECT_EQ(picture->sprite, carousel().LevelImages[static_cast<size_t>(k)]) << k;
  }
}

TEST_F(MenuCarouselTest, PressingACellSelectsIt) {
  openAllLevels();
  openCarousel();
  object("LevelCell2").get<LevelCell>()->OnPressed();
  EXPECT_EQ(selectedCell(), 2);
  EXPECT_EQ(info(), "Selected item info: index 2");
}

TEST_F(MenuCarouselTest, TappingACellScrollsToItAndADragSettlesOnTheCellAtTheCentre) {
  using engine::input::PointerPhase;
  using engine::input::queuePointer;
  // No levels are opened here, so the test also shows that locked cells can be tapped and dragged
  // to.
  openCarousel();
  const LevelCarouselView& view = *carousel().scrollView;
  // The centre is looked up at each call because the cells move as the strip scrolls.
  auto centreOf = [&](int cell) {
    return object("LevelCell" + std::to_string(cell)).get<engine::RectTransform>()->center();
  };
  // Tap the cell right of the selected one.
  const engine::Vec2 tap = centreOf(1);
  queuePointer(*game, PointerPhase::Press, tap);
  frames(1);
  // The finger lifts 3 by 2 pixels away from the press, which still has to count as a tap and not
  // as a drag.
  queuePointer(*game, PointerPhase::Release, tap + engine::Vec2{3, 2});
  frames(1);
  // The selection changes right after the release, while the scroll position is given 60 more
  // frames to arrive.
  EXPECT_EQ(selectedCell(), 1);
  frames(60);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 1.0f);
  // Drag the strip one cell to the left; the release lands on cell 1, which has moved there.
  const engine::Vec2 from = centreOf(1);
  queuePointer(*game, PointerPhase::Press, from);
  // One cell spacing to the left takes the scroll position from 1 to 2. If the release were taken
  // for a tap on cell 1, the selection would stay at 1.
  queuePointer(*game, PointerPhase::Drag, from - engine::Vec2{view.cellSpacingPixels, 0});
  queuePointer(*game, PointerPhase::Release, from - engine::Vec2{view.cellSpacingPixels, 0});
  frames(60);
  EXPECT_EQ(selectedCell(), 2);
  EXPECT_FLOAT_EQ(view.scrollPosition(), 2.0f);
}

TEST_F(MenuCarouselTest, CellDataHoldsTheLevelNumbersAndPictures) {
  openMenu();
  const auto& cells = carousel().cellData;
  ASSERT_EQ(cells.size(), 15u);
  for (size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(cells[k].Message, std::to_string(k + 1));
    EXPECT_EQ(cells[k].LevelImage, carousel().LevelImages[k]);
  }
}

TEST_F(MenuCarouselTest, SelectSavesTheLevelNumberAndStartsIt) {
  openAllLevels();
  // A saved level of 6 pre-selects cell 6, whose level number is 7, so the test would notice if
  // the cell index were saved instead.
  store.setInt(sp::kCurrentLevel, 6);
  openCarousel();
  ASSERT_EQ(selectedCell(), 6);
  click("Selectbutton");
  EXPECT_EQ(store.getInt(sp::kLevel), 7);
  EXPECT_EQ(mainmenu::currentlevel, 7);
  EXPECT_TRUE(shown("loading"));
}

TEST(MenuCarouselContextTest, CallsBackOnlyWhenTheSelectionChanges) {
  LevelCarouselContext context;
  EXPECT_EQ(context.SelectedIndex(), -1);
  context.setSelectedIndex(3);  // no callback set: stored all the same
  EXPECT_EQ(context.SelectedIndex(), 3);
  std::vector<int> calls;
  context.OnSelectedIndexChanged = [&](int i) { calls.push_back(i); };
  // The value 3 is already stored, so this makes no call. Of the next three only the first 4 and
  // the -1 are changes, which gives 4, -1.
  context.setSelectedIndex(3);
  context.setSelectedIndex(4);
  context.setSelectedIndex(4);
  context.setSelectedIndex(-1);
  EXPECT_EQ(calls, (std::vector<int>{4, -1}));
}

}  // namespace
