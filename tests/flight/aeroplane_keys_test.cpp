// The aeroplane from the keyboard and a controller: keys feed the joystick's axes, the rudder
// and the throttle bar, in either control scheme, and only between the start panel's OK and
// the end of the level; the panels' keys pause, resume, close the control panel and switch
// the camera as the buttons do.

#include <gtest/gtest.h>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/flight_stage.h"
#include "flow/saved_progress.h"
#include "platform/input/keys.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/scrollbar.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::input::queueKey;

class AeroplaneKeysTest : public GameplayTest {
 protected:
  AeroplaneKeysTest() { flight::resetFlightStage(); }
  ~AeroplaneKeysTest() override {
    game.reset();
    flight::resetFlightStage();
  }
  engine::Object& plane() { return *game->findWithTag("Player"); }
  float bar() { return object("ThrottleBar").get<engine::Scrollbar>()->value(); }
  void tap(const char* key) {
    queueKey(*game, key, true);
    frames(1);
    queueKey(*game, key, false);
    frames(1);
  }
  void hold(const char* key, double s) {
    queueKey(*game, key, true);
    seconds(s);
    queueKey(*game, key, false);
    frames(1);
  }
  /// Takes off with Shift (full throttle), climbs away from the runway with Down (the stick
  /// back) and lets the nose settle level again.
  void takeOff() {
    hold("Left Shift", 1.5);
    seconds(1);
    hold("Down", 3);
    seconds(2);
  }
};

TEST_F(AeroplaneKeysTest, KeysBeforeTheStartPanelsOkDoNothing) {
  openLevel(1);
  const engine::Vec3 start = plane().transform().position();
  for (const char* key : {"Left Shift", "Up", "Left", "Q", "C", "Escape"})
    queueKey(*game, key, true);
  seconds(3);
  EXPECT_EQ(bar(), 0.0f);
  EXPECT_FALSE(GamePlay::Planethrottle);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kRollAxis), 0.0f);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kPitchAxis), 0.0f);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kYawAxis), 0.0f);
  EXPECT_EQ(GamePlay::controlaero, 0) << "no camera switch";
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_NEAR((plane().transform().position() - start).length(), 0.0f, 1e-4f);
  for (const char* key : {"Left Shift", "Up", "Left", "Q", "C", "Escape"})
    queueKey(*game, key, false);

  tap("Return");
  EXPECT_FALSE(shown("StartPanel") &&
               object("StartPanel").get<engine::CanvasGroup>()->interactable);
  seconds(2);
  EXPECT_TRUE(shown("AirUI"));
  EXPECT_FALSE(shown("StartPanel"));
  EXPECT_TRUE(plane().get<AeroplaneUserControl4Axis>()->enabled());
}

TEST_F(AeroplaneKeysTest, ShiftAndCtrlMoveTheThrottleBarAtASteadyRateAndShiftTakesOff) {
  startLevel(1);
  hold("Left Shift", 0.05);  // three frames: below the take-off mark
  EXPECT_GT(bar(), 0.0f);
  EXPECT_LT(bar(), AeroplaneUserControl4Axis::kTakeOffThrottle);
  seconds(1);
  EXPECT_FALSE(GamePlay::Planethrottle) << "held below 0.1, the aeroplane stays on the brakes";
  EXPECT_TRUE(plane().get<engine::RigidBody>()->isKinematic());

  hold("Left Shift", 0.7);  // about half of the 1.5 s travel
  EXPECT_NEAR(bar(), 0.5f, 0.03f);
  EXPECT_TRUE(GamePlay::Planethrottle);
  EXPECT_FALSE(plane().get<engine::RigidBody>()->isKinematic());
  hold("Right Shift", 3);
  EXPECT_EQ(bar(), 1.0f) << "kept within the bar";
  hold("Left Ctrl", 0.75);
  EXPECT_NEAR(bar(), 0.5f, 0.03f);
  // A trigger pushes in proportion to how far it is pulled.
  engine::input::queuePadAxis(*game, "Pad LeftTrigger", 0.5f);
  seconds(0.75);
  engine::input::queuePadAxis(*game, "Pad LeftTrigger", 0.0f);
  frames(1);
  EXPECT_NEAR(bar(), 0.25f, 0.03f);
}

TEST_F(AeroplaneKeysTest, UpPitchesAsPushingTheJoystickUpDoesAndDownClimbs) {
  // The same take-off, then four seconds of each input: Up and the joystick pushed up end at
  // the same place, lower than hands off; Down ends higher.
  auto flyWith = [&](auto input) {
    startLevel(1);
    takeOff();
    input();
    seconds(4);
    const float y = plane().transform().position().y;
    game.reset();
    resetAll();
    flight::resetFlightStage();
    freshEngine();
    game->use<engine::InputService>();
    scenes::registerGameScenes(*game);
    return y;
  };
  const float handsOff = flyWith([] {});
  const float up = flyWith([&] { queueKey(*game, "Up", true); });
  const float stick = flyWith([&] {
    engine::input::queuePointer(*game, engine::input::PointerPhase::Press, {240, 390});
  });
  const float down = flyWith([&] { queueKey(*game, "S", true); });
  EXPECT_LT(up, handsOff - 1.0f);
  EXPECT_NEAR(up, stick, 0.05f);
  EXPECT_GT(down, handsOff + 5.0f);
}

TEST_F(AeroplaneKeysTest, KeysFlyInTheTiltSchemeToo) {
  store.setInt(SavedProgress::kPlaneControl, 1);
  startLevel(1);
  ASSERT_TRUE(shown("AeroTilt"));
  takeOff();
  queueKey(*game, "Right", true);
  queueKey(*game, "E", true);
  frames(2);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kRollAxis), 1.0f);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kYawAxis), 1.0f);
  seconds(2);
  const float heading = plane().transform().forward().x;
  EXPECT_GT(heading, 0.1f) << "turned right";
  queueKey(*game, "Right", false);
  queueKey(*game, "E", false);
  frames(2);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kYawAxis), 0.0f) << "let go, the rudder centres";
}

TEST_F(AeroplaneKeysTest, EscapeAndPPauseAndResumeAndEscapeClosesTheControlPanel) {
  startLevel(1);
  seconds(2);  // the start panel has faded out
  tap("Escape");
  EXPECT_TRUE(shown("PausePannel"));
  EXPECT_EQ(game->timeScale(), 0.0f);
  EXPECT_TRUE(logs.contains("pause button"));
  tap("Escape");
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_EQ(game->timeScale(), 1.0f);
  tap("P");
  EXPECT_TRUE(shown("PausePannel"));
  tap("Return");  // Resume is the pause panel's default
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_TRUE(logs.contains("resumme button"));

  click("AerocntrlButton");
  frames(1);
  ASSERT_TRUE(shown("controlPanelAeroplane"));
  tap("Escape");
  EXPECT_FALSE(shown("controlPanelAeroplane"));
  EXPECT_FALSE(shown("PausePannel")) << "closing the panel is all one Escape does";
  EXPECT_EQ(game->timeScale(), 1.0f);
}

TEST_F(AeroplaneKeysTest, CAndPadYSwitchTheCameraViewWithTheClickSound) {
  startLevel(1);
  seconds(2);
  auto clicks = [&] {
    int n = 0;
    for (const auto& e : mixer().events())
      n += e.kind == engine::AudioEventKind::OneShot && e.clip == "button_click";
    return n;
  };
  const int before = clicks();
  tap("C");
  EXPECT_EQ(GamePlay::controlaero, 1);
  EXPECT_TRUE(shown("AirCamCockpit"));
  tap("Pad Y");
  EXPECT_EQ(GamePlay::controlaero, 2);
  EXPECT_TRUE(shown("AirCamSide"));
  EXPECT_EQ(clicks(), before + 2) << "each press clicks as the button does";
}

TEST_F(AeroplaneKeysTest, NoInputOnceTheLevelHasEnded) {
  startLevel(1);
  takeOff();
  level().GameFailPanel();
  frames(1);
  click("FailPannel/MainMenu");  // the game runs on while the menu loads
  frames(1);
  ASSERT_EQ(game->timeScale(), 1.0f);
  const float before = bar();
  queueKey(*game, "Left Ctrl", true);
  queueKey(*game, "Down", true);
  seconds(1);
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(axes().get(AeroplaneUserControl4Axis::kPitchAxis), 0.0f);
}

}  // namespace
}  // namespace gameplay_test
