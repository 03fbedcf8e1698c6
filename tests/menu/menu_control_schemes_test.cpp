// The menu's half of the control schemes: the indices read at menu start, the marking on
// the settings panel and the five choice handlers.

#include <gtest/gtest.h>

#include <array>

#include "menu/scheme_marking.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuSceneTest;
namespace sp = SavedProgress;

// Each test writes saved values to the store, opens the settings panel of the real menu scene and
// compares the marked buttons with those values and with the class-wide values of mainmenu. Saved
// values have to be in place before openSettings, because the menu reads them as it starts.
// markedOf boils a group down to one button name, so a marking that is only half done fails as
// plainly as a wrong one. The last test leaves the handlers out and calls markScheme itself.
constexpr const char* kTruckButtons[] = {"SteerButton", "AccelerometeButton", "TiltButton"};
constexpr const char* kPlaneButtons[] = {"planeAccelbtn", "planeTiltbtn"};

class MenuControlSchemesTest : public MenuSceneTest {
 protected:
  void openSettings() {
    openMenu();
    click("setting");
    // The panels fade, so the settings panel is checked only after the fade has had time to
    // finish.
    settle();
    ASSERT_TRUE(shown("settingPanel"));
  }
  // All three signs have to agree: not pressable, marker visible and drawn as a choice. A button
  // that is merely disabled does not count.
  bool marked(const std::string& button) {
    // Marked, and so drawn as the chosen option rather than as a disabled one.
    const engine::Button& b = *object(button).get<engine::Button>();
    return !b.interactable && shown(button + "/Marker") && b.showsChoice();
  }
  /// The one marked button of a group, or "" when none or several are marked.
  template <size_t N>
  std::string markedOf(const char* const (&group)[N]) {
    // The first button showing some but not all signs ends the search with a "half-marked" name,
    // which equals no expected name. Two fully marked buttons give count 2 and so "".
    std::string found;
    int count = 0;
    for (const char* b : group) {
      if (marked(b)) {
        found = b;
        ++count;
      }
      // A button that is not marked is pressable and hides its marker.
      else if (!object(b).get<engine::Button>()->interactable ||
               shown(std::string(b) + "/Marker") || object(b).get<engine::Button>()->showsChoice())
        return "half-marked " + std::string(b);
    }
    return count == 1 ? found : "";
  }
};

TEST_F(MenuControlSchemesTest, FirstRunMarksTheSteeringWheelAndTheJoystick) {
  openSettings();
  EXPECT_EQ(markedOf(kTruckButtons), "SteerButton");
  EXPECT_EQ(markedOf(kPlaneButtons), "planeAccelbtn");
  EXPECT_TRUE(mainmenu::IsControl);
  EXPECT_EQ(mainmenu::planecontrolindex, 0);
}

TEST_F(MenuControlSchemesTest, SavedSchemesAreMarked) {
  struct Case {
    int truck, plane;
    const char* truckButton;
    const char* planeButton;
  };
  // Every pass loads the menu again, and the fixture does not reset the class values in between.
  // Each case therefore differs from the one before it in both groups, so an index left over from
  // the last pass would show.
  for (Case c : {Case{0, 1, "SteerButton", "planeTiltbtn"},
                 Case{1, 0, "AccelerometeButton", "planeAccelbtn"},
                 Case{2, 1, "TiltButton", "planeTiltbtn"}}) {
    store.setInt(sp::kControlset, 1);
    store.setInt(sp::kTruckControl, c.truck);
    store.setInt(sp::kPlaneControl, c.plane);
    openSettings();
    EXPECT_EQ(markedOf(kTruckButtons), c.truckButton) << c.truck;
    EXPECT_EQ(markedOf(kPlaneButtons), c.planeButton) << c.plane;
  }
}

TEST_F(MenuControlSchemesTest, AnUnknownSavedTruckSchemeKeepsTheIndexOfThisRun) {
  // 7 is outside the schemes 0 to 2, so the index set here has to survive the menu start. It is 2
  // because a fallback to 0 would then be noticed.
  mainmenu::Truckcontrolindex = 2;
  store.setInt(sp::kControlset, 1);
  store.setInt(sp::kTruckControl, 7);
  openSettings();
  EXPECT_EQ(mainmenu::Truckcontrolindex, 2);
  EXPECT_EQ(markedOf(kTruckButtons), "TiltButton");
}

TEST_F(MenuControlSchemesTest, AnySavedAeroplaneSchemeOtherThanZeroMeansTilt) {
  // kControlset is not set here, yet the saved value still counts: the aeroplane scheme does not
  // depend on that flag.
  store.setInt(sp::kPlaneControl, 5);
  openSettings();
  EXPECT_FALSE(mainmenu::IsControl);
  EXPECT_EQ(mainmenu::planecontrolindex, 1);
  EXPECT_EQ(markedOf(kPlaneButtons), "planeTiltbtn");
}

TEST_F(MenuControlSchemesTest, ChoosingASchemeSavesItAndReturnsToTheMainPanel) {
  struct Case {
    const char* button;
    const char* key;
    int scheme;
  };
  for (Case c :
       {Case{"TiltButton", sp::kTruckControl, 2}, Case{"AccelerometeButton", sp::kTruckControl, 1},
        Case{"planeTiltbtn", sp::kPlaneControl, 1}}) {
    // Clicks from the pass before would otherwise add to the count of 1 expected below.
    mixer().clear();
    openSettings();
    click(c.button);
    EXPECT_EQ(store.getInt(c.key, -1), c.scheme) << c.button;
    EXPECT_EQ(clicksOn("MainMenu/Adio"), 1u) << c.button;
    settle();
    EXPECT_TRUE(shown("mainPanel")) << c.button;
    EXPECT_FALSE(shown("settingPanel")) << c.button;
    // The panel is reopened without loading the scene again, so the mark seen here comes from the
    // handler and not from a read at menu start.
    click("setting");
    settle();
    EXPECT_TRUE(marked(c.button)) << c.button << " is marked when the settings open again";
  }
}

TEST_F(MenuControlSchemesTest, HandlersLeaveTheOtherGroupAndIsControlAlone) {
  openSettings();
  menu().AeroTilt();
  EXPECT_EQ(mainmenu::planecontrolindex, 1);
  EXPECT_TRUE(mainmenu::IsControl) << "IsControl follows the saved scheme at the next start only";
  EXPECT_EQ(mainmenu::Truckcontrolindex, 0);
  settle();
  // Steer is already the scheme in use, but the store is still expected to hold 0 afterwards
  // rather than the -1 that stands for no entry.
  menu().Steer();
  EXPECT_EQ(store.getInt(sp::kTruckControl, -1), 0);
  EXPECT_EQ(store.getInt(sp::kPlaneControl, -1), 1);
}

class MenuSchemeMarkingTest : public MenuSceneTest {};

TEST_F(MenuSchemeMarkingTest, ASchemeOutsideTheGroupChangesNothing) {
  openMenu();
  click("setting");
  settle();
  // The position in the array is the scheme number: 0 steers, 1 is the accelerometer, 2 is tilt.
  std::array<engine::Ref<engine::Button>, 3> group = {menu().SteerButton, menu().AccelerometeButton,
                                                      menu().TiltButton};
  // -1 and 3 lie just outside the valid indices 0 to 2, and the mark set at menu start has to stay
  // on SteerButton.
  for (int scheme : {-1, 3, 99}) {
    markScheme(group, scheme);
    EXPECT_FALSE(menu().SteerButton->interactable) << scheme;
    EXPECT_TRUE(shown("SteerButton/Marker")) << scheme;
    EXPECT_TRUE(menu().TiltButton->interactable) << scheme;
  }
  // A valid scheme moves the mark: the old button becomes pressable and loses its marker in the
  // same call.
  markScheme(group, 2);
  EXPECT_TRUE(menu().SteerButton->interactable);
  EXPECT_FALSE(shown("SteerButton/Marker"));
  EXPECT_FALSE(menu().TiltButton->interactable);
  EXPECT_TRUE(shown("TiltButton/Marker"));
}

}  // namespace
