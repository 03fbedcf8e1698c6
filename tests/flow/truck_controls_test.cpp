// The truck's controls in the real gameplay scene: which ones each scheme shows, the keys
// feeding the same wheel, buttons and pedals a finger does (so the arrows steer in every
// scheme), pointers on the pedals and the wheel, two at once, and driving that counts only
// from the start panel's OK to the end of the level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/saved_progress.h"
#include "flow/truck_controls.h"
#include "platform/input/keys.h"
#include "platform/input/pointer_input.h"
#include "platform/input/steering_wheel_input.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/rect_transform.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::input::PointerPhase;
using engine::input::queueKey;
using engine::input::queuePointer;

// One row for each saved scheme, with the steering controls it must show. Scheme 2 has neither
// wheel nor buttons and steers by tilt.
struct SchemeCase {
  int scheme;  // saved "TruckControl"
  bool wheel, buttons;
};

// Input goes in through queued keys and pointers and is checked at three stages: the on-screen
// control, the driver input the controller receives, and the truck's motion. A failure then tells
// which stage lost it.
class TruckControlsTest : public GameplayTest {
 protected:
  void startWithScheme(int scheme, int level = 3) {
    store.setInt(SavedProgress::kTruckControl, scheme);
    startLevel(level);
    frames(1);  // the controls show the scheme at their first frame
  }
  engine::Vec2 centre(const char* name) {
    return object(name).get<engine::RectTransform>()->center();
  }
  engine::HoldButton& hold(const char* name) { return *object(name).get<engine::HoldButton>(); }
  engine::SteeringWheelInput& wheel() {
    return *object("SteeringWheel").get<engine::SteeringWheelInput>();
  }
  engine::VehicleController& controller() { return *truck()->get<engine::VehicleController>(); }
  // Yaw in degrees: 0 along +z and growing towards +x, so a right turn raises it. It jumps at
  // ±180, so subtract two headings only for turns that stay clear of that.
  float heading() {
    const engine::Vec3 f = truck()->transform().forward();
    return std::atan2(f.x, f.z) * engine::kRadToDeg;
  }
  // The velocity's share along the truck's nose, negative when it rolls backwards. Sideways
  // sliding does not count.
  float speed() { return engine::dot(truckBody().velocity(), truck()->transform().forward()); }
  // The event is only queued, so run at least one frame before checking its effect. A key stays
  // down until its release is queued.
  void key(const char* name, bool down) { queueKey(*game, name, down); }
};

// Becomes the suffix of each parameterised test's name, so the results must differ and hold only
// letters, digits or underscores.
std::string schemeName(int scheme) {
  switch (scheme) {
    case 0: return "Wheel";
    case 1: return "Buttons";
    default: return "Tilt";
  }
}

class TruckControlsBySchemes : public TruckControlsTest,
                               public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(TruckControlsBySchemes, ShowTheSchemesSteeringAndBothPedals) {
  const SchemeCase c = GetParam();
  startWithScheme(c.scheme);
  EXPECT_EQ(shown("SteeringWheel"), c.wheel);
  EXPECT_EQ(shown("SteerLeft"), c.buttons);
  EXPECT_EQ(shown("SteerRight"), c.buttons);
  EXPECT_TRUE(shown("GasPedal"));
  EXPECT_TRUE(shown("BrakePedal"));
}

TEST_P(TruckControlsBySchemes, TheArrowKeysDriveAndSteerRight) {
  const SchemeCase c = GetParam();
  startWithScheme(c.scheme);
  const engine::Vec3 from = truck()->transform().position();
  // Taken before any key goes down, because the turn is judged by the change in heading and not by
  // its absolute value.
  const float startHeading = heading();
  key("Up", true);
  seconds(2);
  EXPECT_TRUE(hold("GasPedal").held()) << "the key holds the pedal down";
  EXPECT_GT(speed(), 2.0f);
  key("Right", true);
  seconds(0.5);
  // The same key shows up in a different control for each scheme, but all three must end in the
  // steering checked after these branches.
  if (c.wheel) {
    EXPECT_GT(wheel().angle(), 90.0f) << "the wheel turns with the key";
  } else if (c.buttons) {
    EXPECT_TRUE(hold("SteerRight").held()) << "the key holds the button";
  } else {
    EXPECT_EQ(axes().get("TiltStandIn"), 1.0f) << "the key stands in for the tilt";
  }
  EXPECT_GT(controller().steering(), 0.5f);
  seconds(1.5);
  EXPECT_GT(heading() - startHeading, 10.0f) << "turned right";
  key("Right", false);
  // Steering eases back, so it gets a second and a small tolerance; the wheel itself must be at
  // exactly 0 by then.
  seconds(1);
  EXPECT_NEAR(controller().steering(), 0.0f, 0.05f) << "let go, the steering comes back";
  if (c.wheel) {
    EXPECT_EQ(wheel().angle(), 0.0f) << "the wheel sprang back";
  }
  EXPECT_GT(engine::distance(truck()->transform().position(), from), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Schemes, TruckControlsBySchemes,
                         ::testing::Values(SchemeCase{0, true, false}, SchemeCase{1, false, true},
                                           SchemeCase{2, false, false}),
                         [](const auto& test) { return schemeName(test.param.scheme); });

// The click leads to the button layout, the one scheme 1 shows, in spite of the button's name. The
// level is not restarted, so the controls must pick up the change while playing.
TEST_F(TruckControlsTest, TheControlPanelsSchemeShowsAtOnce) {
  startWithScheme(0);
  click("TruckcntrlButton");
  click("AccelerometeButton");
  frames(1);
  EXPECT_FALSE(shown("SteeringWheel"));
  EXPECT_TRUE(shown("SteerLeft"));
}

TEST_F(TruckControlsTest, PressingThePedalsDrivesBrakesAndReverses) {
  startWithScheme(0);
  // The last argument identifies the finger. A press holds until the same finger is released, so
  // no further events are needed during the three seconds.
  queuePointer(*game, PointerPhase::Press, centre("GasPedal"), 1);
  seconds(3);
  EXPECT_TRUE(hold("GasPedal").held());
  const float fast = speed();
  EXPECT_GT(fast, 5.0f);
  queuePointer(*game, PointerPhase::Release, centre("GasPedal"), 1);
  // Queued after the release and handled in that order, so one finger moves from pedal to pedal.
  queuePointer(*game, PointerPhase::Press, centre("BrakePedal"), 1);
  seconds(0.5);
  // The brake pedal is negative throttle on the same axis. While the truck rolls forward that
  // slows it; once it has stopped, the same input reverses it, hence the two waits.
  EXPECT_LT(controller().driverInput().throttle, 0.0f);
  EXPECT_LT(speed(), fast - 1.0f) << "braking";
  EXPECT_GT(speed(), -0.5f) << "not yet reversing";
  seconds(6);
  EXPECT_LT(speed(), -0.5f) << "stopped, then reversing";
  queuePointer(*game, PointerPhase::Release, centre("BrakePedal"), 1);
  frames(1);
  EXPECT_FALSE(hold("BrakePedal").held());
  EXPECT_EQ(axes().get("Vertical"), 0.0f);
}

TEST_F(TruckControlsTest, TheWheelAndAPedalHeldByTwoFingersAtOnce) {
  startWithScheme(0);
  const engine::Vec2 hub = centre("SteeringWheel");
  // 0.4 of the width is a radius inside the wheel's edge, which lies at 0.5, so the finger lands
  // on the wheel.
  const float r = object("SteeringWheel").get<engine::RectTransform>()->width * 0.4f;
  queuePointer(*game, PointerPhase::Press, centre("GasPedal"), 1);
  queuePointer(*game, PointerPhase::Press, {hub.x, hub.y + r}, 2);  // the top of the rim
  frames(1);
  // 0.7071 is the cosine of 45 degrees, so this point is halfway along the arc. The quarter turn
  // is made in two steps with a frame between them, as a finger following the rim would.
  queuePointer(*game, PointerPhase::Drag, {hub.x + r * 0.7071f, hub.y + r * 0.7071f}, 2);
  frames(1);
  queuePointer(*game, PointerPhase::Drag, {hub.x + r, hub.y}, 2);  // a quarter turn clockwise
  seconds(1);
  EXPECT_NEAR(wheel().angle(), 90.0f, 0.5f);
  EXPECT_TRUE(hold("GasPedal").held());
  EXPECT_FLOAT_EQ(controller().driverInput().throttle, 1.0f);
  // 135 degrees of wheel is full steering, so a quarter turn gives 90 / 135, about 0.67.
  EXPECT_NEAR(controller().driverInput().steering, 90.0f / 135.0f, 1e-3f);
  queuePointer(*game, PointerPhase::Release, centre("GasPedal"), 1);
  frames(2);  // the release, then the physics step that gets it
  EXPECT_TRUE(wheel().grabbed()) << "lifting the pedal finger leaves the wheel held";
  EXPECT_NEAR(wheel().angle(), 90.0f, 0.5f);
  EXPECT_EQ(controller().driverInput().throttle, 0.0f);
}

TEST_F(TruckControlsTest, NothingDrivesTheTruckBeforeTheStartPanelsOk) {
  // openLevel stops at the start panel, where the other tests' startLevel goes on into play.
  openLevel(3);
  const engine::Vec3 at = truck()->transform().position();
  key("Up", true);
  key("Right", true);
  axes().set("Vertical", 1.0f);  // as an old recording's axis line would
  seconds(4);
  EXPECT_TRUE(shown("StartPanel"));
  EXPECT_EQ(controller().driverInput().throttle, 0.0f);
  // The small allowance is for the truck settling on its wheels; driving for this long would carry
  // it much further.
  EXPECT_LT(engine::distance(truck()->transform().position(), at), 0.2f) << "the truck waited";
  click("StartOK");
  // No new press is queued: the key held since before the panel closed must take effect by itself.
  seconds(2);
  EXPECT_GT(speed(), 2.0f) << "from start of play the held key drives";
}

TEST_F(TruckControlsTest, Level11sBusWaitsForTheOkToo) {
  openLevel(11);
  const engine::Vec3 at = truck()->transform().position();
  key("Up", true);
  seconds(3);
  EXPECT_LT(engine::distance(truck()->transform().position(), at), 0.2f);
  click("StartOK");
  seconds(2);
  EXPECT_GT(speed(), 2.0f);
}

TEST_F(TruckControlsTest, NothingDrivesTheTruckOnceTheLevelHasEnded) {
  enum class End { FailPanel, Completion, MenuFromPause };
  for (const End end : {End::FailPanel, End::Completion, End::MenuFromPause}) {
    SCOPED_TRACE(static_cast<int>(end));
    startWithScheme(0);
    key("Up", true);
    seconds(1);
    // Read directly from the component, because the fail panel stops time and no physics step
    // would then carry the change to the controller. It is fetched again in each round, since
    // every round starts the level anew.
    TruckDriverInput& hands = *truck()->get<TruckDriverInput>();
    ASSERT_EQ(hands.read().throttle, 1.0f) << "driving";
    switch (end) {
      case End::FailPanel:
        level().GameFailPanel();
        EXPECT_EQ(hands.read().throttle, 0.0f) << "failing takes the hands off";
        break;
      case End::Completion:
        // Completion is called directly with its flag set by hand, so the case needs no drive to a
        // goal.
        PlayerScript::instance->LevelCompletebool = true;
        PlayerScript::instance->LevelComplete();
        EXPECT_EQ(hands.read().throttle, 0.0f) << "completing takes the hands off";
        break;
      case End::MenuFromPause:
        level().GamePauseButton();
        // Pausing must leave the input alone so that play can resume; in this case it is the
        // MainMenu call below that ends the level.
        EXPECT_EQ(hands.read().throttle, 1.0f) << "a pause is not the end";
        break;
    }
    level().MainMenu();  // time runs again for the four seconds before the menu
    EXPECT_EQ(hands.read().throttle, 0.0f) << "the key is still held";
    // The controller gets its input in physics steps, so time has to run before it shows the zero.
    // One second stays well inside the four before the menu loads.
    seconds(1);
    EXPECT_EQ(controller().driverInput().throttle, 0.0f);
    // Released so that the next round does not begin with the key already down.
    key("Up", false);
    frames(1);
  }
}

}  // namespace
}  // namespace gameplay_test
