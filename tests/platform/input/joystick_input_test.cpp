// The on-screen joystick: its axes follow the drag from the pad's centre, and its knob (the
// object's rectangle) follows the finger within the pad and springs back when let go.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/joystick_input.h"
#include "platform/input/pointer_input.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::Vec2;
using engine::input::PointerPhase;
using engine::input::queuePointer;

// A joystick object is pressed and dragged with queued pointer events, one frame for each, and two
// results are read: the engine's axes and the offset of the object's rectangle from its resting
// centre. The expected numbers rest on the fixture's geometry, with 150 px of drag for a full axis
// and 100 px of knob travel. The two limits work differently: each axis is clamped by itself, the
// knob by its distance from the centre.
class JoystickInputTest : public input_test::InputTest {
 protected:
  JoystickInputTest() {
    engine::Object& o = uiObject("Joystick", 60, 60, 360, 360);  // centre 240, 240
    rect = o.get<engine::RectTransform>();
    stick = &o.add<engine::JoystickInput>();
    stick->range = 150;
    stick->travel = 100;
    frames(1);
  }
  void pointer(PointerPhase phase, Vec2 at, int id = 0) {
    queuePointer(*game, phase, at, id);
    frames(1);
  }
  // The constant must match the rectangle made in the constructor: 60 + 360 / 2 = 240.
  Vec2 knobOffset() const { return rect->center() - Vec2{240, 240}; }
  engine::RectTransform* rect = nullptr;
  engine::JoystickInput* stick = nullptr;
};

TEST_F(JoystickInputTest, TheKnobFollowsTheDragWithinItsTravel) {
  // The press is 30,-40 from the centre. That is 50 px, within the travel, so the knob moves the
  // whole way and the axes read 30/150 and -40/150.
  pointer(PointerPhase::Press, {270, 200});
  EXPECT_EQ(knobOffset(), (Vec2{30, -40}));
  EXPECT_FLOAT_EQ(axes().get("Horizontal"), 0.2f);
  EXPECT_FLOAT_EQ(axes().get("Vertical"), -40.0f / 150.0f);
  // The knob's offset is scaled by 100/500 to 60,80. The axes would be 2 and about 2.67, and each
  // is cut to 1.
  pointer(PointerPhase::Drag, {240 + 300, 240 + 400});  // far outside: 500 px away
  EXPECT_NEAR(knobOffset().x, 60.0f, 1e-3f) << "kept on a circle of its travel";
  EXPECT_NEAR(knobOffset().y, 80.0f, 1e-3f);
  EXPECT_FLOAT_EQ(axes().get("Horizontal"), 1.0f) << "measured from the resting centre";
  EXPECT_FLOAT_EQ(axes().get("Vertical"), 1.0f);
  // Measured from the moved knob at 300,320 this would read -110/150; from the resting centre it
  // is -50/150.
  pointer(PointerPhase::Drag, {240 - 50, 240});
  EXPECT_EQ(knobOffset(), (Vec2{-50, 0}));
  EXPECT_NEAR(axes().get("Horizontal"), -1.0f / 3.0f, 1e-6f)
      << "not thrown off by the knob having moved";
}

TEST_F(JoystickInputTest, LetGoTheKnobSpringsBackAndTheAxesReturnToZero) {
  pointer(PointerPhase::Press, {300, 300});
  pointer(PointerPhase::Release, {300, 300});
  EXPECT_EQ(knobOffset(), (Vec2{0, 0}));
  EXPECT_EQ(rect->x, 60.0f);
  EXPECT_EQ(axes().get("Horizontal"), 0.0f);
  EXPECT_EQ(axes().get("Vertical"), 0.0f);
}

TEST_F(JoystickInputTest, SwitchedOffTheKnobReturnsHome) {
  pointer(PointerPhase::Press, {300, 300});
  // No frame is run after this, so switching off must itself reset the knob, the axes and the
  // hold.
  stick->setEnabled(false);
  EXPECT_EQ(knobOffset(), (Vec2{0, 0}));
  EXPECT_EQ(axes().get("Horizontal"), 0.0f);
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickInputTest, ASecondFingerOnThePadChangesNothing) {
  // Finger 1 is 60 px right of the centre, 60/150 = 0.4, and that reading must survive all that
  // finger 2 does.
  pointer(PointerPhase::Press, {300, 240}, 1);
  pointer(PointerPhase::Press, {240, 300}, 2);
  pointer(PointerPhase::Drag, {100, 100}, 2);
  EXPECT_FLOAT_EQ(axes().get("Horizontal"), 0.4f);
  EXPECT_FLOAT_EQ(axes().get("Vertical"), 0.0f);
  pointer(PointerPhase::Release, {100, 100}, 2);
  EXPECT_TRUE(stick->held()) << "finger 1 still holds it";
  EXPECT_FLOAT_EQ(axes().get("Horizontal"), 0.4f);
}

}  // namespace
