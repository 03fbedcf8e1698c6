// The mouse (desktop) and the touches (mobile platform) that pointer actions move, and the
// per-frame axes "Mouse X" and "Mouse Y".

#include <gtest/gtest.h>

#include "input/input_fixture.h"
#include "platform/input/axes.h"
#include "platform/input/mobile_platform.h"
#include "platform/input/mouse.h"
#include "platform/input/pointer_input.h"
#include "platform/input/touch.h"

namespace {

using engine::Vec2;
using engine::input::PointerPhase;
using engine::input::queuePointer;
using engine::input::TouchPhase;
using input_test::InputTest;
namespace in = engine::input;

// Queues pointer actions and axis movement, steps frames and checks what the mouse, axis and touch
// queries then report. Queued input shows only after a frame step, and presses, movement and touch
// phases are judged frame by frame, so the number of frames between two checks matters. The
// platform switch decides whether pointer actions are read as the mouse or as touches.
TEST_F(InputTest, DesktopIsTheDefaultPlatform) { EXPECT_FALSE(in::isMobilePlatform()); }

TEST_F(InputTest, MouseButtonDownAndUpLastOneFrame) {
  queuePointer(PointerPhase::Press, {5, 6});
  frames(1);
  EXPECT_TRUE(in::mouseButton(0));
  EXPECT_TRUE(in::mouseButtonDown(0));
  EXPECT_EQ(in::mousePosition(), (Vec2{5, 6}));
  frames(1);
  // The held state lasts until the release, while the down and up queries are true only in the
  // frame of the change.
  EXPECT_TRUE(in::mouseButton(0));
  EXPECT_FALSE(in::mouseButtonDown(0));
  queuePointer(PointerPhase::Release, {5, 6});
  frames(1);
  EXPECT_FALSE(in::mouseButton(0));
  EXPECT_TRUE(in::mouseButtonUp(0));
  frames(1);
  EXPECT_FALSE(in::mouseButtonUp(0));
  EXPECT_FALSE(in::mouseButton(7)) << "unknown buttons read as up";
  EXPECT_EQ(in::touchCount(), 0) << "the mouse makes no touches";
}

TEST_F(InputTest, MouseAxesAreTheFramesMovementAndReturnToZero) {
  // Sets a known starting point, so the next frame's movement is measured from (100, 100).
  queuePointer(PointerPhase::Drag, {100, 100});
  frames(1);
  // Both drags fall into one frame and add up: x goes 100, 120, 130 for 30, and y goes 100, 90, 80
  // for -20.
  queuePointer(PointerPhase::Drag, {120, 90});
  queuePointer(PointerPhase::Drag, {130, 80});
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse X"), 30 * in::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse Y"), -20 * in::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(engine::Axes::get("Mouse X"), 30 * in::kMouseAxisPerPixel);
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, QueuedMouseAxisLastsOneFrame) {
  in::addMouseAxis("Mouse X", 2.5f);
  // An unknown name is reported when it is queued, without waiting for a frame.
  in::addMouseAxis("Mouse Wheel", 1.0f);
  EXPECT_TRUE(logs.contains("Unknown mouse axis"));
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse X"), 2.5f);
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in::mouseAxis("Horizontal"), 0.0f) << "not a mouse axis";
}

TEST_F(InputTest, TouchesFollowPhasesOnAMobilePlatform) {
  in::setMobilePlatform(true);
  queuePointer(PointerPhase::Press, {10, 10}, 0);
  frames(1);
  ASSERT_EQ(in::touchCount(), 1);
  EXPECT_EQ(in::touch(0).phase, TouchPhase::Began);
  frames(1);
  EXPECT_EQ(in::touch(0).phase, TouchPhase::Stationary);
  queuePointer(PointerPhase::Press, {200, 10}, 1);
  // Finger 0 goes from (10, 10) to (15, 30), hence the delta (5, 20). It keeps index 0 although
  // finger 1's press was queued first.
  queuePointer(PointerPhase::Drag, {15, 30}, 0);
  frames(1);
  ASSERT_EQ(in::touchCount(), 2);
  EXPECT_EQ(in::touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in::touch(0).deltaPosition, (Vec2{5, 20}));
  EXPECT_EQ(in::touch(1).fingerId, 1);
  EXPECT_EQ(in::touch(1).phase, TouchPhase::Began);
  queuePointer(PointerPhase::Release, {15, 30}, 0);
  frames(1);
  EXPECT_EQ(in::touchCount(), 2) << "an ended touch counts in the frame it ends";
  EXPECT_EQ(in::touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in::touch(0).deltaPosition, (Vec2{}));
  frames(1);
  ASSERT_EQ(in::touchCount(), 1);
  // The index is a place in the list, not a finger: once finger 0 has gone, finger 1 moves up to
  // index 0.
  EXPECT_EQ(in::touch(0).fingerId, 1);
  EXPECT_EQ(in::touch(5).fingerId, 0) << "out of range reads a default touch";
  EXPECT_FALSE(in::mouseButton(0)) << "touches leave the mouse alone";
}

TEST_F(InputTest, ResetReturnsToTheDesktopWithNothingDown) {
  in::setMobilePlatform(true);
  queuePointer(PointerPhase::Press, {10, 10});
  frames(1);
  engine::resetInput();
  // No frame runs after the reset, so it must clear the state at once.
  EXPECT_FALSE(in::isMobilePlatform());
  EXPECT_EQ(in::touchCount(), 0);
  EXPECT_EQ(in::mousePosition(), (Vec2{}));
}

}  // namespace
