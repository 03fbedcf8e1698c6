// The level controller on the real gameplay scene: the level table, the countdown and the
// flight clock, the timeout, the rate-us panel, leaving the level and the in-level control
// panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/camera_main.h"
#include "flight/fader.h"
#include "flow/saved_progress.h"
#include "platform/input/joystick_input.h"
#include "platform/input/tilt_input.h"
#include "platform/ui/canvas_group.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::Object;

// Plays the gameplay scene through the level controller and checks panels, class-wide values, log
// lines and stored prefs. The controller takes up the level number, the truck and the saved
// schemes while the level opens, so tests set those before openLevel or startLevel; the first
// leaves the start panel up, the second also confirms it. After that, clicks and simulated frames
// move the game on. GamePlay, mainmenu and TruckDriverInput hold much of their state in class-wide
// values that outlive a scene, which is why loops that need independent cases drop the engine,
// reset and register the scenes again.
TEST(GamePlayClock, TextIsMinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are dropped, so 59.99 still shows 00:59; minutes are not folded into hours and may
  // take three digits, as in 6000 s / 60 = 100.
  const Case cases[] = {{160, "02:40"},
                        {65.5f, "01:05"},
                        {59.99f, "00:59"},
                        {60, "01:00"},
                        {0.4f, "00:00"},
                        {600, "10:00"},
                        {6000, "100:00"},
                        // Run out: never a negative time.
                        {0, "00:00"},
                        {-0.004f, "00:00"},
                        {-75, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(GamePlay::clockText(c.seconds), c.text) << c.seconds;
}

class GamePlayLevels : public GameplayTest, public ::testing::WithParamInterface<int> {};

// What each level shows and sets at its start, from the level table.
TEST_P(GamePlayLevels, StartShowsTheLevelsContentVehicleAndCamera) {
  const int level = GetParam();
  // Truck 1 is asked for, not the default 0, so a rig that ignored the choice would fail the check
  // on its children.
  openLevel(level, 1);
  ASSERT_TRUE(GamePlay::instance);
  GamePlay& g = *GamePlay::instance;
  EXPECT_TRUE(shown("StartPanel"));
  EXPECT_TRUE(g.LevelsParent && g.LevelsParent->activeSelf());
  // Content children count from 0 and levels from 1: level 7 shows child 6 and hides the other
  // fourteen.
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(g.LevelsLevel->child(static_cast<size_t>(k - 1))->activeSelf(), k == level)
        << "content of level " << k;

  // Kind, countdown and chase camera of each vehicle level; the others fly.
  struct Vehicle {
    int level;
    float countdown, distance, height, offset;
  };
  // Levels missing from this table are flown. They are level 1 and the even ones, so odd or even
  // alone does not give the kind.
  const Vehicle vehicles[] = {{3, 160, 10, 6, 1.5f},    {5, 160, 7.5f, 5, 2.5f},
                              {7, 160, 10, 4, 1.5f},    {9, 170, 10, 4, 1.5f},
                              {11, 180, 8, 4, 1.5f},    {13, 210, 4, 3, 1.5f},
                              {15, 160, 9.25f, 5, 2.5f}};
  const Vehicle* expected = nullptr;
  for (const Vehicle& v : vehicles)
    if (v.level == level) expected = &v;
  const bool vehicle = expected != nullptr;
  EXPECT_EQ(GamePlay::loadedLevel.vehicle(), vehicle);
  EXPECT_EQ(GamePlay::loadedLevel.aeroplane(), !vehicle);
  EXPECT_EQ(g.CamBoolean, vehicle);
  EXPECT_EQ(g.DrvCam->activeSelf(), vehicle);
  EXPECT_EQ(g.Aircam->activeSelf(), !vehicle);
  if (vehicle) {
    EXPECT_EQ(mainmenu::currenttimeoflevel, expected->countdown);
    const CameraMain& chase = *g.DrvCam->get<CameraMain>();
    EXPECT_EQ(chase.distance, expected->distance);
    EXPECT_EQ(chase.height, expected->height);
    EXPECT_EQ(chase.heightOffset, expected->offset);
    Object* truck = game->findWithTag("Truck");
    ASSERT_NE(truck, nullptr) << "a driveable vehicle";
    // Except on level 11, the drivable truck is a child of the rig tagged Dummy, and the tag
    // search has to return the one child that is switched on.
    if (level != 11) {
      ASSERT_TRUE(g.DummyAeroplane);
      EXPECT_TRUE(g.DummyAeroplane->compareTag("Dummy"));
      for (size_t t = 0; t < 3; ++t)
        EXPECT_EQ(g.DummyAeroplane->child(t)->activeSelf(), t == 1) << "truck " << t;
      EXPECT_EQ(truck, g.DummyAeroplane->child(1));
    } else {
      EXPECT_EQ(game->findWithTag("Dummy"), nullptr) << "level 11 drives its own bus";
    }
  } else {
    Object* parent = game->findWithTag("Playerparent");
    ASSERT_NE(parent, nullptr);
    Object& plane = *parent->child(0);
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_TRUE(plane.compareTag("Player"));
    // Start positions follow the level number less one, so level 4 begins at child 3. Two frames
    // have passed by now, and the plane must still be there within 0.001.
    const Object& start = *g.Aeropositions->child(static_cast<size_t>(level - 1));
    EXPECT_LT(engine::distance(plane.transform().position(), start.transform().position()), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, GamePlayLevels, ::testing::Range(1, 16),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

// Two clocks with opposite rules: a vehicle level's countdown stands still until OK, then falls
// from 160 to 150 in ten seconds, while a flown level's clock counts up as soon as the scene runs.
TEST_F(GameplayTest, CountdownWaitsForTheStartPanelAndTheFlightClockDoesNot) {
  openLevel(7);
  seconds(5);
  EXPECT_EQ(mainmenu::currenttimeoflevel, 160.0f);
  EXPECT_EQ(object("timeText").get<engine::Text>()->text, "02:40");
  EXPECT_TRUE(logs.contains("game play is not active"));
  click("StartOK");
  seconds(10);
  EXPECT_NEAR(mainmenu::currenttimeoflevel, 150.0f, 0.02f);
  EXPECT_EQ(object("timeText").get<engine::Text>()->text, "02:30");

  // The engine goes before the reset, as in the fixture's destructor, so values its objects change
  // while being destroyed are put back too.
  game.reset();
  resetAll();
  freshEngine();
  scenes::registerGameScenes(*game);
  openLevel(4);
  seconds(5);
  EXPECT_NEAR(GamePlay::airtime, 5.0f, 0.05f) << "the flight clock runs under the start panel";
  EXPECT_EQ(object("AerotimeText").get<engine::Text>()->text, "00:05");
}

TEST_F(GameplayTest, TimeoutFailsOnceAndKeepsLoggingGameOver) {
  startLevel(5);
  // Cutting the countdown to half a second makes 0.6 s, or 36 frames, enough to pass zero with a
  // few frames to spare.
  mainmenu::currenttimeoflevel = 0.5f;
  seconds(0.6);
  EXPECT_TRUE(shown("FailPannel"));
  EXPECT_EQ(game->timeScale(), 0.0f);
  EXPECT_FALSE(GamePlay::timebool);
  EXPECT_EQ(logs.count("levle fail"), 1u);
  EXPECT_EQ(logs.count("time over"), 1u);
  EXPECT_EQ(logs.count("Falsetime is waqt"), 1u);
  // The frames since zero have logged these lines already, so the counts are taken as a base. The
  // 30 frames that follow run at time scale 0 and still add one line each, which shows the check
  // does not stop with the game.
  const size_t gameOver = logs.count("Game over ");
  const size_t cleared = logs.count("time boool ki value =  False");
  frames(30);
  EXPECT_EQ(logs.count("Game over "), gameOver + 30) << "every frame at or below 0";
  EXPECT_EQ(logs.count("time boool ki value =  False"), cleared + 30);
  EXPECT_EQ(logs.count("levle fail"), 1u) << "no second fail panel";
  EXPECT_EQ(object("timeText").get<engine::Text>()->text, "00:00");
}

TEST_F(GameplayTest, Level11RunsItsCountdownWithoutTouchingTheTruckScheme) {
  // The saved scheme 2 differs from the current 1, so if level 11 applied the pref, the index and
  // both steering flags would change.
  store.setInt(SavedProgress::kTruckControl, 2);
  GamePlay::controlindex = 1;
  TruckDriverInput::steerByWheel = true;
  TruckDriverInput::steerByTilt = false;
  startLevel(11);
  EXPECT_EQ(GamePlay::controlindex, 1);
  EXPECT_TRUE(TruckDriverInput::steerByWheel);
  EXPECT_FALSE(TruckDriverInput::steerByTilt);
  seconds(2);
  EXPECT_TRUE(shown("VehicleUI"));
  EXPECT_TRUE(shown("DrvCam"));
  EXPECT_NEAR(mainmenu::currenttimeoflevel, 178.0f, 0.05f);
}

TEST_F(GameplayTest, SavedTruckSchemeOfAnotherValueOrTypeLeavesTheSchemeAsItWas) {
  struct Case {
    const char* what;
    void (*save)(engine::PrefStore&);
  };
  const Case cases[] = {
      {"out of range", [](engine::PrefStore& s) { s.setInt(SavedProgress::kTruckControl, 7); }},
      {"negative", [](engine::PrefStore& s) { s.setInt(SavedProgress::kTruckControl, -1); }},
      {"a text", [](engine::PrefStore& s) { s.setString(SavedProgress::kTruckControl, "2"); }},
      {"a float", [](engine::PrefStore& s) { s.setFloat(SavedProgress::kTruckControl, 2.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
    c.save(store);
    // Starting from scheme 2 keeps the two outcomes apart: an unknown int leaves 2 and tilt, a
    // value of the wrong type gives 0 and the wheel.
    GamePlay::controlindex = 2;
    TruckDriverInput::steerByTilt = true;
    startLevel(3);
    // Cases are told apart by their function pointers, and the indexes 2 and 3 mean the text and
    // the float; reordering the table means changing them here.
    if (c.save == cases[2].save || c.save == cases[3].save) {
      // Read as an int, a value of another type is absent: the default scheme 0.
      EXPECT_EQ(GamePlay::controlindex, 0);
      EXPECT_TRUE(TruckDriverInput::steerByWheel);
    } else {
      EXPECT_EQ(GamePlay::controlindex, 2);
      EXPECT_TRUE(TruckDriverInput::steerByTilt);
    }
    EXPECT_TRUE(shown("VehicleUI"));
  }
}

TEST_F(GameplayTest, SavedPlaneSchemeChoosesTheInputGroup) {
  struct Case {
    const char* what;
    void (*save)(engine::PrefStore&);
    bool joystick;
  };
  // The stored ints 1 and 9 both pick tilt, so an unknown number is not ignored as it is for
  // trucks. An absent value and a text both give the default, the joystick.
  const Case cases[] = {
      {"absent", [](engine::PrefStore&) {}, true},
      {"joystick", [](engine::PrefStore& s) { s.setInt(SavedProgress::kPlaneControl, 0); }, true},
      {"tilt", [](engine::PrefStore& s) { s.setInt(SavedProgress::kPlaneControl, 1); }, false},
      {"another value", [](engine::PrefStore& s) { s.setInt(SavedProgress::kPlaneControl, 9); },
       false},
      {"a text", [](engine::PrefStore& s) { s.setString(SavedProgress::kPlaneControl, "1"); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
    c.save(store);
    openLevel(2);
    EXPECT_EQ(mainmenu::IsControl, c.joystick);
    EXPECT_EQ(object("AeroAccel").activeSelf(), c.joystick);
    EXPECT_EQ(object("AeroTilt").activeSelf(), !c.joystick);
  }
}

TEST_F(GameplayTest, Level15LooksForItsRigAgainWhenItIsHidden) {
  openLevel(15, 2);
  GamePlay& g = level();
  Object* first = g.DummyAeroplane.get();
  ASSERT_NE(first, nullptr);
  // A second rig with the same tag, all its trucks hidden, gives the controller something to find.
  // The tag alone must not get it taken while the first rig is shown.
  Object& spare = game->createObject("SpareRig");
  spare.setTag("Dummy");
  for (int t = 0; t < 3; ++t)
    game->createObject("Spare" + std::to_string(t), &spare).setActive(false);
  frames(1);
  EXPECT_EQ(g.DummyAeroplane.get(), first) << "shown: kept";
  // Once the first rig is hidden, the next frame must take the spare and switch on truck 2, the
  // one the level was opened with.
  first->setActive(false);
  frames(1);
  EXPECT_EQ(g.DummyAeroplane.get(), &spare);
  EXPECT_TRUE(spare.child(2)->activeSelf());
  EXPECT_FALSE(spare.child(0)->activeSelf());
}

TEST_F(GameplayTest, RateUsPanelLeadsToTheCompletionPanel) {
  struct Case {
    const char* button;
    bool opensStore;
  };
  for (const Case c : {Case{"YesButton", true}, Case{"NOButton", false}}) {
    SCOPED_TRACE(c.button);
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
    startLevel(3);
    // Finishing level 3 brings the rate-us panel first; the completion panel appears only after
    // one of its two buttons is pressed.
    PlayerScript::instance->DeActSlider();
    EXPECT_TRUE(shown("RateusPanel"));
    EXPECT_FALSE(shown("LevelCompletePanel"));
    const std::string link = "Opening link: " + level().RateUsLink;
    const size_t opened = logs.count(link), pressed = logs.count("RateButton Pressed");
    click(c.button);
    frames(1);
    EXPECT_TRUE(shown("LevelCompletePanel"));
    EXPECT_FALSE(shown("RateusPanel"));
    EXPECT_EQ(logs.count(link), opened + (c.opensStore ? 1 : 0));
    EXPECT_EQ(logs.count("RateButton Pressed"), pressed + (c.opensStore ? 1 : 0));
  }
}

TEST_F(GameplayTest, RestartResetsTheCountdownAndReloadsAtOnce) {
  startLevel(9);
  seconds(20);
  click("VehicleUI/GamePauseButton");
  click("PausePannel/Restart");
  // Twenty seconds of play had brought it down to about 150, so 170 here comes from the click
  // itself, not from the scene starting again.
  EXPECT_EQ(mainmenu::currenttimeoflevel, 170.0f) << "before the reload";
  EXPECT_EQ(game->timeScale(), 1.0f);
  frames(2);
  EXPECT_EQ(game->activeScene(), scenes::kGameplay);
  EXPECT_TRUE(shown("StartPanel"));
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_EQ(mainmenu::currenttimeoflevel, 170.0f);
}

TEST_F(GameplayTest, MenuButtonShowsTheLoadingScreenAndTheMenuAfterFourSeconds) {
  startLevel(5);
  click("VehicleUI/GamePauseButton");
  click("PausePannel/MainMenu");
  EXPECT_EQ(game->timeScale(), 1.0f);
  // Delays run from the click: the loading screen comes at 2 s, checked at 1.9 and 2.1, and the
  // menu at 4 s, checked at 3.9 and 4.4.
  seconds(1.9);
  EXPECT_FALSE(shown("LoadingScreenPanel"));
  seconds(0.2);
  EXPECT_TRUE(shown("LoadingScreenPanel"));
  seconds(1.8);
  EXPECT_EQ(game->activeScene(), scenes::kGameplay) << "not before 4 s";
  seconds(0.5);
  EXPECT_EQ(game->activeScene(), scenes::kMenu);
  EXPECT_FALSE(mainmenu::levleselect);
}

// In-level control panels ------------------------------------------------------------------------

TEST_F(GameplayTest, TruckPanelPausesMarksAndSavesTheChosenScheme) {
  store.setInt(SavedProgress::kTruckControl, 1);
  startLevel(7);
  EXPECT_EQ(GamePlay::controlindex, 1);
  click("VehicleUI/TruckcntrlButton");
  EXPECT_EQ(game->timeScale(), 0.0f);
  EXPECT_TRUE(shown("controlPanelTruck"));
  EXPECT_FALSE(object("TruckcntrlButton").activeSelf());
  // Index 1 belongs to this button: the scheme in use is marked by its first child and cannot be
  // chosen again, while the tilt button stays open to clicks.
  EXPECT_FALSE(object("AccelerometeButton").get<engine::Button>()->interactable);
  EXPECT_TRUE(object("AccelerometeButton").child(0)->activeSelf());
  EXPECT_TRUE(object("TiltButton").get<engine::Button>()->interactable);
  EXPECT_FALSE(object("TiltButton").child(0)->activeSelf());

  // One click applies scheme 2, saves it, closes the panel and lets time run again; no OK is
  // needed.
  click("TiltButton");
  EXPECT_EQ(GamePlay::controlindex, 2);
  EXPECT_TRUE(TruckDriverInput::steerByTilt);
  EXPECT_FALSE(TruckDriverInput::steerByWheel);
  EXPECT_EQ(store.getInt(SavedProgress::kTruckControl, -1), 2);
  EXPECT_EQ(game->timeScale(), 1.0f);
  EXPECT_FALSE(object("controlPanelTruck").activeSelf());
  EXPECT_TRUE(object("TruckcntrlButton").activeSelf());

  // OK closes the panel and keeps the scheme.
  click("VehicleUI/TruckcntrlButton");
  click("controlOk");
  EXPECT_EQ(GamePlay::controlindex, 2);
  EXPECT_TRUE(TruckDriverInput::steerByTilt);
  EXPECT_EQ(game->timeScale(), 1.0f);
  EXPECT_FALSE(object("controlPanelTruck").activeSelf());
}

TEST_F(GameplayTest, AeroplanePanelStopsTheInputsAndOkRestoresTheSavedOnes) {
  store.setInt(SavedProgress::kPlaneControl, 1);
  startLevel(2);
  auto joystick = [&] {
    return object("AeroAccel").child(0)->child(0)->get<engine::JoystickInput>();
  };
  auto tilt = [&](size_t k) { return object("AeroTilt").child(k)->get<engine::TiltInput>(); };
  ASSERT_NE(joystick(), nullptr);
  ASSERT_NE(tilt(0), nullptr);
  ASSERT_NE(tilt(1), nullptr);

  // Opening the panel switches off all three inputs whatever the scheme, so closing has to know
  // which to switch back on: with 1 saved, OK enables the two tilt inputs and leaves the joystick
  // off.
  click("AirUI/AerocntrlButton");
  EXPECT_EQ(game->timeScale(), 0.0f);
  EXPECT_FALSE(joystick()->enabled());
  EXPECT_FALSE(tilt(0)->enabled());
  EXPECT_FALSE(tilt(1)->enabled());
  click("controlPlaneOk");
  EXPECT_EQ(game->timeScale(), 1.0f);
  EXPECT_FALSE(joystick()->enabled());
  EXPECT_TRUE(tilt(0)->enabled());
  EXPECT_TRUE(tilt(1)->enabled());
  EXPECT_FALSE(mainmenu::IsControl);

  click("AirUI/AerocntrlButton");
  click("planeAccelbtn");
  EXPECT_EQ(store.getInt(SavedProgress::kPlaneControl, -1), 0);
  EXPECT_EQ(mainmenu::planecontrolindex, 0);
  EXPECT_TRUE(joystick()->enabled());
  EXPECT_FALSE(tilt(0)->enabled());
  EXPECT_TRUE(object("AeroAccel").activeSelf());
  EXPECT_FALSE(object("AeroTilt").activeSelf());
}

TEST_F(GameplayTest, CameraButtonCyclesTheThreeAeroplaneViews) {
  startLevel(6);
  Object& rig = object("Aircam");
  // Gives -1 unless exactly one view is on, so two overlapping cameras fail the test as surely as
  // none.
  auto view = [&] {
    int shownView = -1, count = 0;
    for (size_t k = 0; k < 3; ++k)
      if (rig.child(k)->activeSelf()) {
        shownView = static_cast<int>(k);
        ++count;
      }
    return count == 1 ? shownView : -1;
  };
  EXPECT_EQ(GamePlay::controlaero, 0);
  for (int expected : {1, 2, 0, 1}) {
    click("Aerocam");
    EXPECT_EQ(view(), expected);
    EXPECT_EQ(GamePlay::controlaero, expected);
  }
  level().buttonsArgs("other");  // shows the current view again, no change
  EXPECT_EQ(view(), 1);
}

// Play runs from the start panel's OK until the level ends, whichever way it ends; a pause
// (or a control panel) freezes the game without ending play.
TEST_F(GameplayTest, PlayRunsFromTheStartPanelUntilTheLevelEnds) {
  enum class End { Fail, Completion, MenuButton };
  struct Case {
    const char* how;
    int level;
    End end;
  };
  for (const Case c : {Case{"fail panel", 7, End::Fail}, Case{"completion", 5, End::Completion},
                       Case{"pause panel's menu button", 7, End::MenuButton}}) {
    SCOPED_TRACE(c.how);
    openLevel(c.level);
    // The cases share one engine without a reset, so from the second on this also shows that a
    // reopened level does not inherit play from the last.
    EXPECT_FALSE(level().inPlay()) << "not before the start panel's OK";
    click("StartOK");
    frames(1);
    EXPECT_TRUE(level().inPlay());
    click("VehicleUI/GamePauseButton");
    frames(1);
    EXPECT_TRUE(level().inPlay()) << "a pause does not end play";
    switch (c.end) {
      case End::Fail: level().GameFailPanel(); break;
      case End::Completion: PlayerScript::instance->DeActSlider(); break;
      case End::MenuButton: click("PausePannel/MainMenu"); break;
    }
    frames(1);
    // Play is over one frame later even for the menu button, although the gameplay scene stays for
    // about four more seconds.
    EXPECT_FALSE(level().inPlay());
  }
}

// What the controller needs from the folders above it comes from the builder: a controller
// made without one names each piece, and the real scene leaves none out.
TEST_F(GameplayTest, ControllerMadeWithoutTheBuilderNamesWhatItIsHanded) {
  GamePlay& alone = game->createObject("Alone").add<GamePlay>();
  // A bare controller may lack more than the four pieces below, so each name is searched for; the
  // built scene must return an empty list.
  const std::vector<std::string> missing = alone.missingFields();
  for (const char* field :
       {"fadePanel", "schemeMarking", "aeroplaneInput", "DrvCam (with the chase camera)"})
    EXPECT_NE(std::find(missing.begin(), missing.end(), field), missing.end()) << field;

  openLevel(3);
  EXPECT_EQ(level().missingFields(), std::vector<std::string>{});
  const GamePlay::PanelFade fader = &Skylane::Fader::FadeAlpha;
  EXPECT_EQ(level().fadePanel, fader);
}

// A panel transition fades with the fader it is handed, and without one changes the panels
// at once rather than leaving both half shown.
TEST_F(GameplayTest, PanelTransitionFadesWithTheFaderAndChangesAtOnceWithout) {
  struct Case {
    const char* how;
    GamePlay::PanelFade fade;
    bool fromShownAfterOneFrame;
  };
  // With a fader both panels are visible after one frame and the new one is not yet opaque; with a
  // null fade the switch is complete by then. In both cases the old panel has stopped taking
  // input.
  for (const Case c : {Case{"with the fader", &Skylane::Fader::FadeAlpha, true},
                       Case{"without a fader", nullptr, false}}) {
    SCOPED_TRACE(c.how);
    Object& holder = game->createObject(std::string("Holder ") + c.how);
    GamePlay& controller = holder.add<GamePlay>();
    controller.fadePanel = c.fade;
    auto& from = game->createObject("From", &holder).add<engine::CanvasGroup>();
    auto& to = game->createObject("To", &holder).add<engine::CanvasGroup>();
    to.object().setActive(false);
    controller._canvasfrom = &from;
    controller._canvasto = &to;
    controller.Activate();
    frames(1);
    EXPECT_TRUE(to.object().activeSelf());
    EXPECT_FALSE(from.interactable);
    EXPECT_EQ(from.object().activeSelf(), c.fromShownAfterOneFrame);
    EXPECT_EQ(to.alpha >= 1.0f, !c.fromShownAfterOneFrame) << to.alpha;
    frames(120);  // a fade at 0.7 a second is over in under 1.5 s
    EXPECT_FALSE(from.object().activeSelf());
    EXPECT_GE(to.alpha, 1.0f);
  }
}

}  // namespace
}  // namespace gameplay_test
