// Menu start: the first-run marker, the saved volume, the balance, and opening directly on
// the level carousel after a completed level.

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/device/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuSceneTest;
namespace sp = SavedProgress;

using MenuStartTest = MenuSceneTest;

// Starts with nothing saved and checks both sides of the first run: the keys it must write and the
// keys it must leave absent.
TEST_F(MenuStartTest, FirstRunWritesOnlyTheMarkerTheTruckSchemeTruckZeroAndTheOpenLevels) {
  openMenu();
  // The fallback of -1 tells a missing key from a saved 0, which matters for kTruckControl, where
  // 0 is the value expected.
  EXPECT_EQ(store.getInt(sp::kControlset, -1), 1);
  EXPECT_EQ(store.getInt(sp::kTruckControl, -1), 0);
  EXPECT_EQ(store.getInt(sp::truckKey(0), -1), 1);
  EXPECT_EQ(store.getString(sp::levelKey(0)), sp::kUnlocked);
  EXPECT_EQ(store.getString(sp::levelKey(15)), sp::kUnlocked);
  for (const char* key : {sp::kCoins, sp::kVolume, sp::kPlaneControl, sp::kCurrentLevel, sp::kLevel,
                          "Truck1", "Truck2", "level1", "level14"})
    EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST_F(MenuStartTest, LaterStartsKeepTheTruckSchemeButSaveTruckZeroEveryTime) {
  store.setInt(sp::kControlset, 1);
  // Scheme 2 differs from the 0 that a first run saves, so a start that ignored the marker would
  // show here.
  store.setInt(sp::kTruckControl, 2);
  // Saved as 0 so that the 1 expected below can only come from the start writing it again.
  store.setInt(sp::truckKey(0), 0);
  openMenu();
  EXPECT_EQ(store.getInt(sp::kTruckControl), 2);
  EXPECT_EQ(store.getInt(sp::truckKey(0)), 1);
  EXPECT_EQ(mainmenu::Truckcontrolindex, 2);
}

TEST_F(MenuStartTest, ShowsTheMainPanelOnlyAndUnfreezesTheGame) {
  // Time scale and screen wake are both set to the opposite of what is expected, so the checks
  // pass only if opening the menu changes them.
  game->setTimeScale(0.0f);
  engine::setKeepScreenAwake(*game, false);
  openMenu();
  EXPECT_TRUE(shown("mainPanel"));
  for (const char* panel : {"TruckSelectionPanel", "LevelSelectionPanel", "settingPanel",
                            "quitPanel", "notEnoughCoinsPanel", "loading"})
    EXPECT_FALSE(shown(panel)) << panel;
  EXPECT_FLOAT_EQ(game->timeScale(), 1.0f);
  EXPECT_TRUE(engine::keepScreenAwake(*game));
  EXPECT_EQ(mainmenu::instance.get(), &menu());
  EXPECT_TRUE(logs.contains("Menu scene started"));
}

TEST_F(MenuStartTest, LevelSelectFlagFadesFromTheMainPanelToTheCarouselAndIsCleared) {
  // The flag is static, so it can be set before the menu exists; the start reads it and resets it.
  mainmenu::levleselect = true;
  store.setInt(sp::kCurrentLevel, 4);
  store.setInt(sp::levelKey(4), 4);
  openMenu();
  EXPECT_FALSE(mainmenu::levleselect);
  EXPECT_TRUE(shown("LevelSelectionPanel"));
  EXPECT_TRUE(shown("mainPanel"));  // fading out
  // While the fade runs both panels are shown, and these two fields name its ends. Only after
  // settle() is the main panel hidden.
  EXPECT_EQ(menu()._canvasfrom.get(), menu().mainPanel.get());
  EXPECT_EQ(menu()._canvasto.get(), menu().LevelSelectionPanel.get());
  settle();
  EXPECT_FALSE(shown("mainPanel"));
  EXPECT_TRUE(shown("LevelSelectionPanel"));
  EXPECT_EQ(selectedCell(), 4);  // the level after the one completed last
  EXPECT_TRUE(shown("Selectbutton"));
}

TEST_F(MenuStartTest, TheFlagIsConsumedSoTheNextStartShowsTheMainPanel) {
  mainmenu::levleselect = true;
  openMenu();
  // Loading the scene again in the same engine runs a second start with the static flag as the
  // first one left it. A flag still true would open the carousel again.
  game->loadScene(scenes::kMenu);
  frames(1);
  EXPECT_TRUE(shown("mainPanel"));
  EXPECT_FALSE(shown("LevelSelectionPanel"));
}

TEST_F(MenuStartTest, SavedVolumeSetsTheMasterVolumeAndTheSliderWithoutRewritingIt) {
  store.setFloat(sp::kVolume, 0.4f);
  openMenu();
  EXPECT_FLOAT_EQ(game->use<engine::AudioListener>().volume(), 0.4f);
  EXPECT_FLOAT_EQ(object("VolumeSlider").get<engine::Slider>()->value(), 0.4f);
  EXPECT_FLOAT_EQ(store.getFloat(sp::kVolume), 0.4f);
}

TEST_F(MenuStartTest, MovingTheSliderSetsAndSavesTheVolume) {
  openMenu();
  // One setValue() call has to reach both the listener and the store. The -1 fallback below shows
  // that the key was really written.
  object("VolumeSlider").get<engine::Slider>()->setValue(0.25f);
  EXPECT_FLOAT_EQ(game->use<engine::AudioListener>().volume(), 0.25f);
  EXPECT_FLOAT_EQ(store.getFloat(sp::kVolume, -1.0f), 0.25f);
}

TEST_F(MenuStartTest, BalanceLabelShowsTheSavedCoins) {
  store.setInt(sp::kCoins, 2750);
  openMenu();
  EXPECT_EQ(object("ScoreText").get<engine::Text>()->text, "2750");
}

}  // namespace
