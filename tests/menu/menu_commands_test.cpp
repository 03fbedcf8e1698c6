// The menu's command table, the back-button and back-key tables, panel transitions and the
// start of a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/device/quit.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuSceneTest;

// Drives the menu through button clicks, command names and the back key, and checks the panels,
// click sounds, log lines and active scene that follow. A transition shows its target at once with
// alpha 0 and hides its source only when the fade completes, so tests settle before they check the
// final panels, or stop part way to look at the overlap. Choosing a level leads on through a
// two-second wait and a load operation to the gameplay scene. The constructor opens the menu, so
// each test begins on the main panel.
class MenuCommandsTest : public MenuSceneTest {
 protected:
  MenuCommandsTest() { openMenu(); }
  void toQuitConfirmation() {
    pressBack();
    settle();
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on even when
    // this one fails.
    ASSERT_TRUE(shown("quitPanel"));
    ASSERT_FALSE(shown("mainPanel"));
  }
};

TEST_F(MenuCommandsTest, UnknownCommandsDoNothingAtAll) {
  const size_t before = mixer().events().size();  // the menu music
  // Names have to match exactly: a different case, a trailing space or an empty name must not even
  // make a click.
  for (const char* name : {"Play", "", "quit", "BACK", "Buy "}) {
    menu().Buttons(name);
    EXPECT_EQ(mixer().events().size(), before) << '"' << name << '"';
  }
  settle();
  EXPECT_TRUE(shown("mainPanel"));
  EXPECT_FALSE(shown("TruckSelectionPanel"));
}

TEST_F(MenuCommandsTest, PlayClicksOnTheMenuSourceAndFadesToTheShowroom) {
  click("play");
  EXPECT_EQ(clicksOn("MainMenu"), 1u);
  EXPECT_TRUE(shown("TruckSelectionPanel"));
  // During the fade both panels are shown, but the one being left takes no more input from the
  // first moment.
  EXPECT_FALSE(menu().mainPanel->interactable);
  EXPECT_FLOAT_EQ(menu().TruckSelectionPanel->alpha, 0.0f);
  settle();
  EXPECT_FALSE(shown("mainPanel"));
  EXPECT_GE(menu().TruckSelectionPanel->alpha, 1.0f);
}

TEST_F(MenuCommandsTest, TransitionRunsOnTheRealClockWhileTheGameIsFrozen) {
  game->setTimeScale(0.0f);
  click("play");
  settle();
  EXPECT_FALSE(shown("mainPanel"));
  EXPECT_TRUE(shown("TruckSelectionPanel"));
}

TEST_F(MenuCommandsTest, BackKeyOnTheMainPanelOpensTheQuitConfirmation) {
  pressBack();
  EXPECT_EQ(clicksOn("MainMenu"), 1u);
  EXPECT_TRUE(shown("quitPanel"));
  settle();
  EXPECT_FALSE(shown("mainPanel"));
}

TEST_F(MenuCommandsTest, BackKeyOnTheQuitConfirmationReturnsToTheMainPanel) {
  toQuitConfirmation();
  pressBack();
  settle();
  EXPECT_TRUE(shown("mainPanel"));
  EXPECT_FALSE(shown("quitPanel"));
}

TEST_F(MenuCommandsTest, BackCommandOnTheQuitConfirmationOnlyClicks) {
  toQuitConfirmation();
  // Opening the confirmation has already clicked, so the count is compared with its value at this
  // point.
  const size_t before = clicks();
  menu().Buttons("back");
  EXPECT_EQ(clicks(), before + 1);
  settle();
  EXPECT_TRUE(shown("quitPanel"));
  EXPECT_FALSE(shown("mainPanel"));
}

TEST_F(MenuCommandsTest, BackKeyAgainDuringTheFadeFindsTheMainPanelAndStartsTheSameTransition) {
  pressBack();
  // At 0.7 per second and 60 frames a second, twenty frames bring the alpha to only about 0.23, so
  // the fade is far from complete.
  frames(20);
  ASSERT_TRUE(shown("mainPanel"));
  const float quitAlpha = menu().quitPanel->alpha;
  pressBack();
  EXPECT_EQ(clicksOn("MainMenu"), 2u);
  EXPECT_EQ(menu()._canvasfrom.get(), menu().mainPanel.get());
  EXPECT_EQ(menu()._canvasto.get(), menu().quitPanel.get());
  // The target starts again from 0 (the first fade-in, still running, has added one step).
  EXPECT_LT(menu().quitPanel->alpha, quitAlpha);
  EXPECT_NEAR(menu().quitPanel->alpha, 0.7f / 60.0f, 1e-4f);
  settle();
  EXPECT_FALSE(shown("mainPanel"));
  EXPECT_TRUE(shown("quitPanel"));
}

TEST_F(MenuCommandsTest, QuitNoReturnsToTheMainPanelAndQuitYesQuits) {
  toQuitConfirmation();
  click("quitNo");
  settle();
  EXPECT_TRUE(shown("mainPanel"));
  EXPECT_FALSE(shown("quitPanel"));
  // Shows that no request is pending yet, so the one found at the end comes from the quitYes
  // click.
  EXPECT_FALSE(engine::quitRequested(*game));
  toQuitConfirmation();
  click("quitYes");
  EXPECT_TRUE(engine::quitRequested(*game));
}

// Each row: the panel reached first, then what the "back" command and the back key do there.
struct BackCase {
  const char* name;
  const char* reach;  // command or handler that opens the panel from the main panel
  const char* shownAfterBack;
  const char* hiddenAfterBack;
};

class MenuBackTablesTest : public MenuCommandsTest, public ::testing::WithParamInterface<BackCase> {
 protected:
  // Must start from the main panel. The carousel has no direct command there and is reached
  // through the showroom; a name that matches none of the three only settles.
  void reach(const char* how) {
    if (std::string(how) == "play") click("play");
    if (std::string(how) == "setting") click("setting");
    if (std::string(how) == "carousel") {
      click("play");
      settle();
      click("playButtonTruck");
    }
    settle();
  }
};

TEST_P(MenuBackTablesTest, BackCommandAndBackKeyLeadToTheSamePanel) {
  const BackCase& c = GetParam();
  // Both rounds run in the same menu, so the first has to end on the main panel for the second to
  // start from the same place.
  for (bool useKey : {false, true}) {
    reach(c.reach);
    if (useKey)
      pressBack();
    else
      menu().Buttons("back");
    settle();
    EXPECT_TRUE(shown(c.shownAfterBack)) << c.name << (useKey ? " (key)" : " (command)");
    EXPECT_FALSE(shown(c.hiddenAfterBack)) << c.name << (useKey ? " (key)" : " (command)");
    // Back to the main panel for the second round.
    for (int i = 0; i < 3 && !shown("mainPanel"); ++i) {
      // Only the carousel row needs this: its first back ends in the showroom, and one more leads
      // to the main panel. The limit of three keeps a stuck menu from looping for ever.
      menu().Buttons("back");
      settle();
    }
    ASSERT_TRUE(shown("mainPanel"));
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuBackTablesTest,
    ::testing::Values(BackCase{"showroom", "play", "mainPanel", "TruckSelectionPanel"},
                      BackCase{"settings", "setting", "mainPanel", "settingPanel"},
                      BackCase{"carousel", "carousel", "TruckSelectionPanel",
                               "LevelSelectionPanel"}),
    [](const ::testing::TestParamInfo<BackCase>& row) { return std::string(row.param.name); });

TEST_F(MenuCommandsTest, BackFromTheCarouselRequestsARebuildThatPreSelectsAgain) {
  click("play");
  settle();
  click("playButtonTruck");
  settle();
  click("nextCellButton");
  ASSERT_EQ(selectedCell(), 1);
  menu().Buttons("back");
  // The back command only sets the flag; the rebuild in the next frame clears it and selects cell
  // 0 again, as no completed level is saved.
  EXPECT_TRUE(LevelCarousel::levelscroll);
  EXPECT_TRUE(shown("TruckSelectionPanel"));
  frames(1);
  EXPECT_FALSE(LevelCarousel::levelscroll);
  EXPECT_EQ(selectedCell(), 0);
}

TEST_F(MenuCommandsTest, TheFirstCompletionHidesTheSourceOfATransitionStartedSinceThen) {
  click("setting");
  settle();
  click("AccelerometeButton");  // settings to main panel
  // Half a second, so the settings panel is still fading out when the next transition starts.
  frames(30);
  ASSERT_TRUE(shown("settingPanel"));
  click("play");  // main panel to showroom, before the settings panel has faded out
  EXPECT_EQ(menu()._canvasfrom.get(), menu().mainPanel.get());
  // A full fade takes about 86 frames. The first has had 30 + 70 by then and is complete, while
  // the second has had only about 70, so the main panel can only have been hidden by the first.
  frames(70);  // the settings fade-out completes, about 1.43 s after it started
  EXPECT_FALSE(shown("mainPanel"))
      << "the completion hides the panel _canvasfrom holds when it runs";
  EXPECT_TRUE(shown("settingPanel")) << "so its own source stays shown";
  EXPECT_TRUE(shown("TruckSelectionPanel"));
}

TEST_F(MenuCommandsTest, OkReturnsFromTheNoticeToTheShowroom) {
  click("play");
  settle();
  click("right");
  click("BuyButton");  // 0 coins
  settle();
  ASSERT_TRUE(shown("notEnoughCoinsPanel"));
  ASSERT_FALSE(shown("TruckSelectionPanel"));
  click("Ok");
  // The play click is not among the three, because it sounds on the MainMenu source.
  EXPECT_EQ(clicksOn("MainMenu/Adio"), 3u);  // right, Buy, Ok
  settle();
  EXPECT_TRUE(shown("TruckSelectionPanel"));
  EXPECT_FALSE(shown("notEnoughCoinsPanel"));
}

TEST_F(MenuCommandsTest, StoreLinkButtonsLogAndOpenTheirLinks) {
  struct Case {
    const char* button;
    const char* line;
    // Each row names the field that holds its link, so the expected address is read from the menu
    // itself and not repeated here.
    std::string mainmenu::*link;
  };
  for (Case c : {Case{"rateUs", "RateButton Pressed", &mainmenu::RateUsLink},
                 Case{"more", "MoreButton Pressed", &mainmenu::MoreGamesLink},
                 Case{"Ad1", "Drift Pressed", &mainmenu::PromoLink1},
                 Case{"Ad2", "BusGame Pressed", &mainmenu::PromoLink2}}) {
    logs.clear();
    const size_t before = clicks();
    click(c.button);
    EXPECT_EQ(clicks(), before + 1) << c.button;
    EXPECT_TRUE(logs.contains(c.line)) << c.button;
    // With an empty link the next check would look for nothing more than the bare prefix.
    ASSERT_FALSE((menu().*c.link).empty()) << c.button;
    EXPECT_TRUE(logs.contains("Opening link: " + menu().*c.link)) << c.button;
  }
}

TEST_F(MenuCommandsTest, CrossLoadingHidesTheOverlayAfterTwoSecondsOfScaledTime) {
  // The routine is started by name, without the steps that normally show the overlay, so it is
  // turned on by hand.
  object("loading").setActive(true);
  ASSERT_TRUE(menu().startRoutine("crossLoading"));
  // At 60 frames a second 119 frames are just under two seconds, and the two that follow take it
  // just past.
  frames(119);
  EXPECT_TRUE(shown("loading"));
  frames(2);
  EXPECT_FALSE(shown("loading"));
}

class MenuLevelStartTest : public MenuCommandsTest {
 protected:
  void toCarousel() {
    click("play");
    settle();
    click("playButtonTruck");
    settle();
  }
};

TEST_F(MenuLevelStartTest, SelectingALevelLoadsSceneTwoAtTheEarliestTwoSecondsLater) {
  toCarousel();
  click("Selectbutton");
  // Taken after the click, so the measured wait starts when the level is chosen.
  const double chosenAt = game->clock().time();
  EXPECT_EQ(mainmenu::currentlevel, 1);
  EXPECT_EQ(store.getInt(SavedProgress::kLevel), 1);
  EXPECT_FALSE(shown("LevelSelectionPanel"));
  EXPECT_TRUE(shown("loading"));
  const auto lines = logs.texts();
  // Looks for a whole line equal to the number, since a 1 could also appear inside other lines.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "1"), lines.end()) << "the level is logged";
  framesUntil([&] { return game->activeScene() == scenes::kGameplay; }, 1000);
  ASSERT_EQ(game->activeScene(), scenes::kGameplay);
  // The small tolerance absorbs rounding in the summed frame times; the upper bound leaves half a
  // second for the load itself.
  EXPECT_GE(game->clock().time() - chosenAt, 2.0 - 1e-6);
  EXPECT_LT(game->clock().time() - chosenAt, 2.5);
}

TEST_F(MenuLevelStartTest, TheLoadWaitsInScaledTime) {
  toCarousel();
  click("Selectbutton");
  game->setTimeScale(0.0f);
  // Ten seconds of frames, five times the wait, yet none of it counts while the time scale is 0.
  frames(600);
  EXPECT_EQ(game->activeScene(), scenes::kMenu);
  EXPECT_EQ(menu().sceneLoadingOperation, nullptr);
}

TEST_F(MenuLevelStartTest, BackKeyWorksUntilTheLoadStartsAndIsIgnoredAfter) {
  toCarousel();
  click("Selectbutton");
  // Half a second, well inside the two-second wait before the load operation exists.
  frames(30);
  ASSERT_EQ(menu().sceneLoadingOperation, nullptr);
  const size_t before = clicks();
  pressBack();  // no panel is shown, so the key only clicks
  EXPECT_EQ(clicks(), before + 1);
  framesUntil([&] { return menu().sceneLoadingOperation != nullptr; }, 200);
  ASSERT_NE(menu().sceneLoadingOperation, nullptr);
  const size_t loading = clicks();
  pressBack();
  EXPECT_EQ(clicks(), loading);
}

TEST_F(MenuLevelStartTest, LoadingBarAndPercentageMoveWhileTheGameplaySceneLoads) {
  toCarousel();
  click("Selectbutton");
  // These references are tested before each read because the scene change can destroy the objects
  // during the loop. The last values read are kept in fill and text.
  engine::Ref<engine::Image> bar(object("loadingBar").get<engine::Image>());
  engine::Ref<engine::Text> percent(object("LoadingText").get<engine::Text>());
  float fill = 0.0f;
  std::string text;
  // The two-second wait uses up about 120 of these frames, and the loop ends early once the scene
  // has changed.
  for (int i = 0; i < 300 && game->activeScene() == scenes::kMenu; ++i) {
    frames(1);
    if (bar && percent) {
      fill = bar->fillAmount();
      text = percent->text;
    }
  }
  EXPECT_GT(fill, 0.0f);
  // The percentage is cut off, not rounded: a fill of 0.456 shows as 45%. Both values come from
  // the same frame, so they must agree.
  EXPECT_EQ(text, std::to_string(static_cast<int>(fill * 100.0f)) + "%");
}

}  // namespace
