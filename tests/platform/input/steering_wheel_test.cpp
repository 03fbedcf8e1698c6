// The on-screen steering wheel: turned by the pointer's angle around its centre, stopped at
// full lock, springing back when let go; keys turn it when no pointer holds it.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/pointer_input.h"
#include "platform/input/steering_wheel_input.h"
#include "platform/ui/image.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::Vec2;
using engine::input::PointerPhase;
using engine::input::queuePointer;

// The wheel object is placed at (100, 100) and is 400 wide and high, so its middle is 100 + 400 /
// 2 = 300 both ways.
constexpr Vec2 kCentre{300, 300};

/// The point at `degrees` (counter-clockwise from the right) and `radius` around the centre.
Vec2 around(float degrees, float radius = 150) {
  return {kCentre.x + radius * std::cos(degrees * engine::kDegToRad),
          kCentre.y + radius * std::sin(degrees * engine::kDegToRad)};
}

class SteeringWheelTest : public input_test::InputTest {
 protected:
  SteeringWheelTest() {
    engine::Object& o = uiObject("Wheel", 100, 100, 400, 400);
    image = &o.add<engine::Image>();
    wheel = &o.add<engine::SteeringWheelInput>();
    frames(1);
  }
  void pointer(PointerPhase phase, Vec2 at, int id = 0) {
    // The event is only queued here; the frame that follows lets the wheel take it in, so each
    // press, drag or release is handled before the next one is made.
    queuePointer(*game, phase, at, id);
    frames(1);
  }
  /// Grabs the wheel at the top and drags round to `degrees` in steps of at most 30°.
  void turnTo(float degrees, int id = 0) {
    pointer(PointerPhase::Press, around(90), id);
    // A jump of more than 180° would read as a shorter turn the other way: from 90 straight to
    // -150 could be 120° counter-clockwise. For -150 this gives 240 / 30 = 8 steps; for 90 it
    // gives none, leaving just the press.
    const int steps = static_cast<int>(std::ceil(std::fabs(90 - degrees) / 30));
    for (int k = 1; k <= steps; ++k)
      pointer(PointerPhase::Drag,
              around(90 + (degrees - 90) * static_cast<float>(k) / static_cast<float>(steps)), id);
  }
  float axis() { return axes().get("SteeringWheel"); }
  engine::Image* image = nullptr;
  engine::SteeringWheelInput* wheel = nullptr;
};

TEST_F(SteeringWheelTest, DraggingClockwiseSteersRightByTheAngleTurned) {
  struct Case {
    float to;     // where the pointer is dragged from the top, degrees counter-clockwise
    float angle;  // the wheel's turn, clockwise
  };
  // Past full lock the angle stays at 135 on either side: -90 is 180° clockwise, -150 is 240°, and
  // 270 is 180° the other way.
  for (const Case c : {Case{45, 45}, Case{0, 90}, Case{135, -45}, Case{-90, 135}, Case{-150, 135},
                       Case{270, -135}}) {
    // The same wheel serves every case, so each turn relies on the one before having ended at
    // exactly 0.
    turnTo(c.to);
    EXPECT_NEAR(wheel->angle(), c.angle, 1e-3f) << "dragged to " << c.to;
    EXPECT_NEAR(axis(), c.angle / 135.0f, 1e-5f) << "dragged to " << c.to;
    // The image's rotation counts counter-clockwise, the wheel's angle clockwise, hence the
    // opposite sign.
    EXPECT_NEAR(image->rotation, -c.angle, 1e-3f) << "drawn turned";
    pointer(PointerPhase::Release, around(c.to));
    frames(60);
    EXPECT_EQ(wheel->angle(), 0.0f) << "sprang back";
  }
}

TEST_F(SteeringWheelTest, AtFullLockTurningBackMovesItAtOnce) {
  turnTo(-150);  // 240° clockwise: the wheel stops at 135
  EXPECT_FLOAT_EQ(wheel->angle(), 135.0f);
  // Counted from the lock this is 135 - 30 = 105. Were the 105° of overrun remembered, 240 - 30 =
  // 210 would still be held at 135.
  pointer(PointerPhase::Drag, around(-120));  // 30° back
  EXPECT_NEAR(wheel->angle(), 105.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, SpringsBackAtItsReturnSpeedOnceLetGo) {
  turnTo(0);
  // The frame run by this release already makes the first step of the return, so the angle read
  // next is below 90.
  pointer(PointerPhase::Release, around(0));
  const float after = wheel->angle();
  EXPECT_LT(after, 90.0f);
  EXPECT_GT(after, 0.0f) << "not all at once";
  frames(1);
  EXPECT_NEAR(after - wheel->angle(), wheel->returnSpeed / 60.0f, 1e-3f);
  frames(30);
  EXPECT_EQ(wheel->angle(), 0.0f);
  EXPECT_EQ(axis(), 0.0f);
}

TEST_F(SteeringWheelTest, MovesOverTheHubDoNotTurnIt) {
  turnTo(45);
  // This point is about 6 from the centre, at roughly -31°. Taken at its word it would turn the
  // wheel 76° further.
  pointer(PointerPhase::Drag, {kCentre.x + 5, kCentre.y - 3});
  EXPECT_NEAR(wheel->angle(), 45.0f, 1e-3f);
  // From the last counted angle, 45, to 30 is 15° clockwise: 45 + 15 = 60.
  pointer(PointerPhase::Drag, around(30));
  EXPECT_NEAR(wheel->angle(), 60.0f, 1e-3f)
      << "turns on from where the pointer was last outside the hub";
}

TEST_F(SteeringWheelTest, OnePointerHoldsItAtATime) {
  turnTo(45, 1);
  pointer(PointerPhase::Press, around(90), 2);
  // Had this pointer counted, its 135° clockwise would have taken the wheel to full lock.
  pointer(PointerPhase::Drag, around(-45), 2);
  EXPECT_NEAR(wheel->angle(), 45.0f, 1e-3f) << "the second finger changes nothing";
  pointer(PointerPhase::Release, around(-45), 2);
  EXPECT_TRUE(wheel->grabbed()) << "the first finger still holds it";
  pointer(PointerPhase::Release, around(45), 1);
  EXPECT_FALSE(wheel->grabbed());
}

TEST_F(SteeringWheelTest, KeysTurnItToFullLockAndLetItSpringBack) {
  // One push stays in force over the following frames until another value replaces it.
  wheel->push(1.0f);
  frames(1);
  EXPECT_NEAR(wheel->angle(), wheel->turnSpeed / 60.0f, 1e-3f) << "turns, not jumps";
  frames(60);
  EXPECT_FLOAT_EQ(wheel->angle(), 135.0f);
  EXPECT_FLOAT_EQ(axis(), 1.0f);
  wheel->push(-0.5f);
  frames(60);
  EXPECT_FLOAT_EQ(wheel->angle(), -67.5f) << "a stick half over turns it half way";
  wheel->push(0.0f);
  frames(60);
  EXPECT_EQ(wheel->angle(), 0.0f);
  // This push is still in force while the pointer turns the wheel, so both pull at once.
  wheel->push(1.0f);
  turnTo(45);
  EXPECT_NEAR(wheel->angle(), 45.0f, 1e-3f) << "a pointer holding it wins over the keys";
}

TEST_F(SteeringWheelTest, WritesItsAxisOnlyWhenItChanges) {
  axes().set("SteeringWheel", 0.3f);  // a script's write
  frames(5);
  EXPECT_FLOAT_EQ(axis(), 0.3f) << "a resting wheel leaves the axis alone";
  wheel->push(1.0f);
  frames(1);
  EXPECT_GT(axis(), 0.0f);
  EXPECT_NE(axis(), 0.3f);
}

TEST_F(SteeringWheelTest, HiddenItRestsInTheMiddle) {
  turnTo(0);
  wheel->object().setActive(false);
  EXPECT_EQ(wheel->angle(), 0.0f);
  EXPECT_EQ(axis(), 0.0f);
  EXPECT_EQ(image->rotation, 0.0f);
  EXPECT_FALSE(wheel->grabbed());
}

TEST_F(SteeringWheelTest, APausedGameHoldsItWhereItIs) {
  turnTo(0);
  // The release frame leaves the wheel part of the way back, so the pause has to stop a return
  // that is under way.
  pointer(PointerPhase::Release, around(0));
  const float angle = wheel->angle();
  game->setTimeScale(0.0f);
  frames(30);
  EXPECT_EQ(wheel->angle(), angle);
}

}  // namespace
