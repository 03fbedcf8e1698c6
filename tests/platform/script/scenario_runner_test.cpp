// Running scenario scripts in-process against a small two-scene game: exit codes, messages,
// the moment scene 0 is created, and each command's effect.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/device/quit.h"
#include "platform/device/reachability.h"
#include "platform/input/axes.h"
#include "platform/input/back_key.h"
#include "platform/input/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/script/scenario_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/platform/input/pointer_recorder.h"

namespace {

using input_test::InputTest;

/// Shows the saved "coins" when created, counts back-key presses, logs its start.
class Hud : public engine::Component {
 public:
  // Not owned. buildMenu sets it after add returns, and onCreate uses it without a null check, so
  // onCreate must not run before the builder has filled it in.
  engine::Text* label = nullptr;
  int backPresses = 0;
  // Reads the saved number once, so a pref line only shows in the label if it runs before the
  // scene is created. With nothing saved the label reads "0".
  void onCreate() override {
    label->text = std::to_string(engine::prefs(engine()).getInt("coins"));
  }
  void onStart() override { engine::log::info("Test scene started"); }
  void onFrame() override {
    // Counts before writing, so the first press shows "back 1". The text stays until the next
    // press, which lets a script check it some frames later.
    if (engine::input::backKeyDown(engine())) label->text = "back " + std::to_string(++backPresses);
  }
};

// Two panels of which one shows at a time, each with a button called "back". The shared name is
// what the ambiguity and path tests work on, so renaming either button would empty them of
// meaning.
void buildMenu(engine::Engine& e) {
  auto& canvas = e.createObject("Canvas");
  auto& main = e.createObject("MainPanel", &canvas);
  main.add<engine::CanvasGroup>();
  auto& showroom = e.createObject("Showroom", &canvas);
  showroom.add<engine::CanvasGroup>();
  // Starts hidden, so its "back" button can be found but not clicked until "play" has swapped the
  // panels.
  showroom.setActive(false);

  auto& play = e.createObject("play", &main);
  auto& playButton = play.add<engine::Button>();
  engine::Object* mainPtr = &main;
  engine::Object* showroomPtr = &showroom;
  // The captured pointers are good only while this scene's objects live. The button belongs to the
  // same scene as the panels it switches.
  playButton.addClickHandler([mainPtr, showroomPtr] {
    mainPtr->setActive(false);
    showroomPtr->setActive(true);
  });
  auto& quit = e.createObject("quitYes", &main);
  quit.add<engine::Button>().addClickHandler([ep = &e] { engine::quitApplication(*ep); });
  auto& next = e.createObject("next", &main);
  engine::Engine* ep = &e;
  next.add<engine::Button>().addClickHandler([ep] { ep->loadScene(1); });
  // Has no handler: it is here to share its name with the button under Showroom, and is created
  // before that one.
  e.createObject("back", &main).add<engine::Button>();
  e.createObject("back", &showroom).add<engine::Button>().addClickHandler([mainPtr, showroomPtr] {
    showroomPtr->setActive(false);
    mainPtr->setActive(true);
  });

  auto& score = e.createObject("ScoreText", &canvas);
  auto& label = score.add<engine::Text>();
  auto& slider = e.createObject("VolumeSlider", &canvas).add<engine::Slider>();
  // The slider's 0.5 and Bar's fill of 0.25 are both read by "expect value", which takes a slider,
  // a scrollbar or an image.
  slider.setValueWithoutNotify(0.5f);
  e.createObject("Bar", &canvas).add<engine::Image>().setFillAmount(0.25f);
  auto& hud = e.createObject("Hud").add<Hud>();
  hud.label = &label;
  // A marker in the world, facing east.
  auto& beacon = e.createObject("Beacon");
  beacon.transform().setPosition({1.5f, -2, 30});
  // A turn of 90 degrees about the vertical axis, which print shows as "heading 90.0".
  beacon.transform().setEulerAngles({0, 90, 0});
}

class ScriptRunnerTest : public InputTest {
 protected:
  // Registering only stores the builders. Scene 0 is created by the script's first "frames" line,
  // which is why a script can set prefs ahead of it.
  ScriptRunnerTest() {
    game->registerScene(0, buildMenu);
    // Holds none of the menu's objects, so a lookup of MainPanel after the change of scene has to
    // come back empty.
    game->registerScene(1, [](engine::Engine& e) { e.createObject("Level"); });
  }
  // Clears the earlier output but keeps the game, so prefs, time scale and clock carry over from
  // one run to the next within a test.
  engine::script::RunResult run(const std::string& text) {
    out.str({});
    return engine::script::runScenario(engine::script::parseScenario(text), *game, out);
  }
  std::ostringstream out;
};

// Goes to the showroom and back, checking both panels on the way. Bar holds 0.25 and is checked
// against 0.2501, so value checks allow a small difference.
TEST_F(ScriptRunnerTest, ScriptThatReachesItsEndExitsZero) {
  auto r =
      run("frames 1\n"
          "expect scene 0\n"
          "expect log \"Test scene started\"\n"
          "expect shown MainPanel\n"
          "expect hidden Showroom\n"
          "click play\n"
          "expect hidden MainPanel\n"
          "expect shown Showroom/back\n"
          "click Showroom/back\n"
          "expect shown MainPanel/play\n"
          "expect value VolumeSlider 0.5\n"
          "expect value Bar 0.2501\n"
          "expect timescale 1\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  EXPECT_EQ(r.line, 0);
}

TEST_F(ScriptRunnerTest, LinesBeforeTheFirstFramesRunBeforeSceneZeroIsCreated) {
  // "expect scene -1" holds while no scene exists. The coins are saved next, and "frames 0" then
  // creates scene 0 without running a frame, in time for the label to read 750.
  auto r =
      run("expect scene -1\n"
          "pref coins int 750\n"
          "online none\n"
          "frames 0\n"
          "expect scene 0\n"
          "expect text ScoreText \"750\"\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // What the "online" line set stays on the engine after the script has ended.
  EXPECT_EQ(engine::reachability(*game), engine::Reachability::NotReachable);
}

TEST_F(ScriptRunnerTest, FailedExpectExitsOneWithLineExpectedAndFound) {
  auto r = run("frames 1\n\nexpect text ScoreText \"10\"\nexpect scene 5\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(out.str(),
            "line 3: `expect text ScoreText \"10\"`: expected text \"10\", found \"0\"\n");
}

TEST_F(ScriptRunnerTest, EachCheckReportsWhatItFound) {
  struct Case {
    const char* check;
    const char* found;
  };
  // One entry of each stored type, because the message names the type it found: int, float or
  // text.
  engine::prefs(*game).setInt("coins", 3);
  engine::prefs(*game).setFloat("Volume", 0.5f);
  engine::prefs(*game).setString("level0", "unlocked");
  const Case cases[] = {
      {"expect shown Showroom", "found it hidden"},
      {"expect hidden MainPanel", "found it shown"},
      {"expect value VolumeSlider 0.6", "found 0.5"},
      {"expect interactable play no", "found it interactable"},
      {"expect pref coins 4", "found int 3"},
      {"expect pref Volume 0.25", "found float 0.5"},
      {"expect pref level0 locked", "found text \"unlocked\""},
      {"expect pref Truck1 1", "found no entry"},
      {"expect no-pref coins", "found int 3"},
      {"expect log \"never logged\"", "found none among"},
      {"expect scene 2", "found scene 0"},
      {"expect timescale 0", "found 1"},
      {"expect shown Nowhere", "no object called \"Nowhere\""},
      {"expect text VolumeSlider \"x\"", "has no text label"},
      {"expect value ScoreText 1", "has no slider, scrollbar or image"},
      {"click ScoreText", "has no button"},
  };
  for (const auto& c : cases) {
    // The check under test is the second line, after the frame that creates the scene. A click on
    // an object without a button fails with code 1 in the same way as an expect.
    auto r = run(std::string("frames 1\n") + c.check + "\n");
    EXPECT_EQ(r.exitCode, 1) << c.check;
    EXPECT_EQ(r.line, 2) << c.check;
    EXPECT_NE(out.str().find(c.found), std::string::npos) << c.check << " -> " << out.str();
  }
}

// The stored type decides how the words of the script are read. A float passes with a small
// difference (0.50001 against 0.5), an int must match as a number, and the text "12" matches an
// unquoted 12.
TEST_F(ScriptRunnerTest, PrefChecksCompareByTheStoredType) {
  auto r =
      run("pref coins int 3\n"
          "pref Volume float 0.5\n"
          "pref level0 text unlocked\n"
          "pref name text \"12\"\n"
          "expect pref coins 3\n"
          "expect pref Volume 0.5\n"
          "expect pref Volume 0.50001\n"
          "expect pref level0 unlocked\n"
          "expect pref name 12\n"
          "expect no-pref level1\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  EXPECT_EQ(engine::prefs(*game).getInt("coins"), 3);
  EXPECT_EQ(engine::prefs(*game).getString("name"), "12");
  // No pref line is needed in this script, since the coins saved by the run above are still there.
  EXPECT_EQ(run("expect pref coins 3.5\n").exitCode, 1) << "an int is not 3.5";
}

// Code 2, not 1: the line does not say which object it means. The search counts hidden objects
// too, since Showroom and its button are hidden here, and the message lists the full path of each
// match.
TEST_F(ScriptRunnerTest, AmbiguousNameExitsTwo) {
  auto r = run("frames 1\nclick back\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(out.str().find("\"back\" is ambiguous: Canvas/MainPanel/back, Canvas/Showroom/back"),
            std::string::npos)
      << out.str();
}

TEST_F(ScriptRunnerTest, PathSegmentsNameAncestorsNotOnlyParents) {
  // Canvas is the grandparent of both buttons, so a path may skip levels, and this one still fits
  // two objects.
  EXPECT_EQ(run("frames 1\nexpect shown Canvas/back\n").exitCode, 2) << "still two of them";
  EXPECT_EQ(run("frames 1\nexpect shown Canvas/MainPanel/back\n").exitCode, 0) << out.str();
  EXPECT_EQ(run("frames 1\nexpect hidden Canvas/Showroom/back\n").exitCode, 0) << out.str();
  // Both names exist above some "back", but Showroom is not above MainPanel. Segments must run
  // from the outer ancestor to the inner one, and a path that fits nothing is a failed check with
  // code 1.
  EXPECT_EQ(run("frames 1\nexpect shown Showroom/MainPanel/back\n").exitCode, 1) << "wrong order";
  EXPECT_EQ(run("frames 1\nexpect shown MainPanel//back\n").exitCode, 2)
      << "a path with an empty segment is a bad line";
}

TEST_F(ScriptRunnerTest, LookupLeavesTheEngineIndexAsItWas) {
  // Looking up a path has to consider both "back" buttons. The two finds below check that the
  // engine's own answer for the plain name is still the one under MainPanel.
  run("frames 1\nexpect shown MainPanel/back\n");
  EXPECT_EQ(game->findIncludingInactive("back")->parent()->name(), "MainPanel");
  EXPECT_EQ(game->find("back")->parent()->name(), "MainPanel");
}

TEST_F(ScriptRunnerTest, UnknownCommandExitsTwoBeforeAnythingRuns) {
  auto r = run("pref coins int 9\nframes 1\nfly away\nexpect scene 0\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(out.str(), "line 3: unknown command \"fly\"\n");
  EXPECT_EQ(game->activeScene(), -1);
  EXPECT_FALSE(engine::prefs(*game).hasKey("coins"));
}

// The reason names the object that closes the gate, here the hidden parent Showroom and not the
// button itself.
TEST_F(ScriptRunnerTest, ClickFailsOnAHiddenOrGatedButton) {
  auto r = run("frames 1\nclick Showroom/back\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(out.str().find("cannot click: Canvas/Showroom is hidden"), std::string::npos)
      << out.str();

  auto r2 = run("frames 1\nexpect interactable play yes\n");
  EXPECT_EQ(r2.exitCode, 0) << out.str();
  // Closes the gate from outside the script. The script that follows has no "frames" line and so
  // works on the scene as it stands, with this flag still off.
  game->find("MainPanel")->get<engine::CanvasGroup>()->interactable = false;
  auto r3 = engine::script::runScenario(
      engine::script::parseScenario("expect interactable play no\nclick play\n"), *game, out);
  EXPECT_EQ(r3.exitCode, 1);
  EXPECT_EQ(r3.line, 2);
  EXPECT_NE(r3.message.find("canvas group of Canvas/MainPanel is not interactable"),
            std::string::npos)
      << r3.message;
}

TEST_F(ScriptRunnerTest, BackGoesDownInTheNextFrame) {
  // The text is still "0" right after the "back" line, because the key only goes down when the
  // next frame runs.
  auto r = run(
      "frames 1\nback\nexpect text ScoreText \"0\"\nframes 1\nexpect text ScoreText \"back 1\"\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
}

TEST_F(ScriptRunnerTest, WaitCountsTheRealClockEvenWhilePaused) {
  run("frames 1\n");
  game->setTimeScale(0.0f);
  // Taken after the first run, so the difference counts only the frames that "wait" adds.
  uint64_t before = game->clock().frameCount();
  auto r = run("wait 1\nexpect timescale 0\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // One second is 60 frames of 1/60 s, although the time scale is 0. The real clock then reads
  // that second plus the 1/60 s of the first run's frame, about 1.0167.
  EXPECT_EQ(game->clock().frameCount() - before, 60u);
  EXPECT_NEAR(game->clock().realTime(), 1.0 + 1.0 / 60.0, 1e-9);
}

TEST_F(ScriptRunnerTest, ObjectsOfALeftSceneAreMissing) {
  // Between frames a scene loads at once.
  auto r = run("frames 1\nclick next\nexpect scene 1\nexpect hidden MainPanel\n");
  // A missing object does not pass as hidden. Otherwise a misspelt name would satisfy every
  // "expect hidden".
  EXPECT_EQ(r.exitCode, 1) << "MainPanel is gone with scene 0";
  EXPECT_EQ(r.line, 4);
  EXPECT_NE(r.message.find("no object called \"MainPanel\""), std::string::npos);
  EXPECT_EQ(game->activeScene(), 1);
}

TEST_F(ScriptRunnerTest, AxesAreWritten) {
  // A name with a space in it needs quotes to stay one word of the line.
  auto r = run("axis Horizontal -0.5\naxis \"Mouse X\" 2\nframes 1\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  EXPECT_FLOAT_EQ(game->use<engine::Axes>().get("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(game->use<engine::Axes>().get("Mouse X"), 2.0f);
}

TEST_F(ScriptRunnerTest, AfterQuitNoMoreFramesRunButChecksDo) {
  auto r = run("frames 1\nclick quitYes\nframes 10\nexpect log \"Application quit requested\"\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  EXPECT_EQ(game->clock().frameCount(), 1u);
  EXPECT_NE(out.str().find("line 3: the game has quit"), std::string::npos);
}

TEST_F(ScriptRunnerTest, PrintShowsTheTreeWithShownFlagsAndTexts) {
  auto r = run("frames 1\nprint Canvas\n");
  EXPECT_EQ(r.exitCode, 0);
  const std::string s = out.str();
  // Each level is indented by two more spaces. The position and heading stand on the first line
  // only, that of the object named in the script, and a button adds whether it can be clicked.
  EXPECT_NE(s.find("Canvas [shown] position 0.000 0.000 0.000 heading 0.0\n  MainPanel [shown]\n"
                   "    play [shown] clickable\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("  Showroom [hidden]\n    back [hidden] not clickable\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("  ScoreText [shown] text=\"0\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("  VolumeSlider [shown] value=0.5\n"), std::string::npos) << s;
}

TEST_F(ScriptRunnerTest, ExpectPlayingLooksAtWhatSoundsNow) {
  // A scene with music that starts with it, a button that plays a click over it and one
  // that pauses the music.
  const auto scene = [](engine::Engine& e) {
    auto& music =
        e.createObject("Music").add<engine::AudioSource>(engine::makeAudioClip("theme", 10));
    // The theme starts with the scene, so "expect playing theme no" passes before the first
    // "frames" line and "yes" passes after it.
    music.playOnAwake = true;
    e.createObject("click").add<engine::Button>().addClickHandler(
        [m = engine::Ref<engine::AudioSource>(&music)] {
          m->playOneShot(engine::makeAudioClip("click", 0.5f));
        });
    // Pausing silences the source's own clip but not a one-shot already started on it: the last
    // case finds the theme stopped and the click still playing.
    e.createObject("pause").add<engine::Button>().addClickHandler(
        [m = engine::Ref<engine::AudioSource>(&music)] { m->pause(); });
  };
  struct Case {
    const char* script;
    int exitCode;
    const char* said;
  };
  // The clip lengths decide the fourth case. After "wait 1" the click of 0.5 is over, while the
  // theme of 10 still plays.
  const Case cases[] = {
      {"expect playing theme no\nframes 1\nexpect playing theme yes\nexpect playing click no\n", 0,
       ""},
      {"frames 1\nexpect playing click yes\n", 1,
       "expected the sound \"click\" playing now, found no source playing it"},
      {"frames 1\nexpect playing theme no\n", 1,
       "expected no source playing the sound \"theme\", found it playing on Music"},
      {"frames 1\nclick click\nexpect playing click yes\nexpect playing theme yes\n"
       "wait 1\nexpect playing click no\nexpect playing theme yes\n",
       0, ""},
      {"frames 1\nclick click\nclick pause\nexpect playing theme no\nexpect playing click yes\n", 0,
       ""},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no sound of an earlier script is still playing and the scene
    // starts from nothing. The service and the scene are set up again for it.
    freshEngine();
    game->use<engine::InputService>();
    game->registerScene(0, scene);
    auto r = run(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << out.str();
    EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
  }
}

TEST_F(ScriptRunnerTest, PrintEndsItsFirstLineWithTheWorldPositionAndHeading) {
  auto r = run("frames 1\nprint Beacon\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(out.str().find("Beacon [shown] position 1.500 -2.000 30.000 heading 90.0\n"),
            std::string::npos)
      << out.str();
}

TEST_F(ScriptRunnerTest, KeysArePressedThroughTheWindowsQueueAndHeldUntilReleased) {
  // Escape is bound to back in the controls file: a press is one back-key press, however
  // long it is held, and a second press after letting go is another.
  auto r =
      run("frames 1\nkey Escape down\nframes 3\nkey Escape up\nframes 1\n"
          "expect text ScoreText \"back 1\"\nkey Escape down\nframes 1\nexpect text ScoreText "
          "\"back 2\"\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // The script ends with Escape pressed a second time and not let go, and the key stays held on
  // the engine after the run.
  EXPECT_TRUE(engine::input::keyHeld(*game, "Escape"));
  EXPECT_FALSE(engine::input::keyHeld(*game, "Return"));
}

TEST_F(ScriptRunnerTest, PadSetsAControllersAnalogInputAtTheNextFrame) {
  auto r = run("frames 1\npad \"Pad LeftX\" -0.5\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // The script ends right after the "pad" line, so its value is still waiting. The frame run by
  // hand below is what brings it in.
  EXPECT_EQ(engine::input::padAxis(*game, "Pad LeftX"), 0.0f) << "not before the next frame";
  game->frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(engine::input::padAxis(*game, "Pad LeftX"), -0.5f);
}

TEST_F(ScriptRunnerTest, UnreadableFileExitsTwo) {
  // A file that cannot be opened gives the same code as a line that cannot be understood, 2, so
  // callers can tell it from a failed check.
  auto r = engine::script::runScenarioFile("/nonexistent/script.txt", *game, out);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(out.str().find("cannot read the script file"), std::string::npos);
}

}  // namespace

namespace {

// `pointer down|move|up NAME` acts at the centre of the element's rectangle, found when the
// line runs.
class ScriptPointerByNameTest : public InputTest {
 protected:
  ScriptPointerByNameTest() {
    // The lambda takes `this` so that the recorder on Pad can write into the fixture's trace when
    // the scene is created.
    game->registerScene(0, [this](engine::Engine& e) {
      engine::Object& pad = e.createObject("Pad");
      // The centre is (100 + 60/2, 200 + 40/2) = (130, 220), the point the trace shows for both
      // the press and the release.
      pad.add<engine::RectTransform>(100, 200, 60, 40);
      pad.add<input_test::PointerRecorder>("pad", trace);
      // Exists but has no rectangle, so there is no centre to press. This fails with another
      // message than a name that is not found.
      e.createObject("Plain");
    });
  }
  engine::script::RunResult run(const std::string& text) {
    out.str({});
    return engine::script::runScenario(engine::script::parseScenario(text), *game, out);
  }
  std::vector<std::string> trace;
  std::ostringstream out;
};

TEST_F(ScriptPointerByNameTest, PressesMovesAndReleasesAtTheElementsCentre) {
  auto r =
      run("frames 1\npointer down Pad\nframes 1\npointer move 10 20\npointer up Pad\nframes 1\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // The second pair in an entry is the step from the last position: (10 - 130, 20 - 220) = (-120,
  // -200) for the drag, then (120, 200) back to the centre. The release is still reported to Pad,
  // although the pointer had left it.
  EXPECT_EQ(trace, (std::vector<std::string>{"pad.down@130,220", "pad.drag@10,20 d-120,-200",
                                             "pad.up@130,220 d120,200"}));
}

TEST_F(ScriptPointerByNameTest, AMissingOrOffScreenElementFailsTheLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case c :
       {Case{"pointer down Nowhere", "Nowhere"},
        Case{"pointer down Plain", "Plain is not on the screen (it has no rectangle)"}}) {
    auto r = run(std::string("frames 1\n") + c.line + "\nframes 1\n");
    EXPECT_EQ(r.exitCode, 1) << c.line;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
  }
  // Each script has a frame after the failing line. An empty trace shows that no press was queued
  // or delivered.
  EXPECT_TRUE(trace.empty()) << "nothing was pressed";
}

}  // namespace
