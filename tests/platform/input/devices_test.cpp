// The mouse (desktop) and the touches (mobile platform) that pointer actions move, and the
// per-frame axes "Mouse X" and "Mouse Y".

#include <gtest/gtest.h>

#include "platform/input/axes.h"
#include "platform/input/mobile_platform.h"
#include "platform/input/mouse.h"
#include "platform/input/pointer_input.h"
#include "platform/input/touch.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::Vec2;
using engine::input::PointerPhase;
using engine::input::queuePointer;
using engine::input::TouchPhase;
using input_test::InputTest;
namespace in = engine::input;

// Queued pointer events are turned into device state once per frame, and the tests read that state
// back. The mobile platform flag chooses the device: with it off the events move the mouse, with
// it on they become touches told apart by finger id. Button edges, mouse axes and touch phases
// describe a single frame, so the tests step frame by frame to see each value appear and go.
TEST_F(InputTest, DesktopIsTheDefaultPlatform) { EXPECT_FALSE(in::isMobilePlatform(*game)); }

TEST_F(InputTest, MouseButtonDownAndUpLastOneFrame) {
  queuePointer(*game, PointerPhase::Press, {5, 6});
  frames(1);
  EXPECT_TRUE(in::mouseButton(*game, 0));
  EXPECT_TRUE(in::mouseButtonDown(*game, 0));
  EXPECT_EQ(in::mousePosition(*game), (Vec2{5, 6}));
  frames(1);
  EXPECT_TRUE(in::mouseButton(*game, 0));
  EXPECT_FALSE(in::mouseButtonDown(*game, 0));
  queuePointer(*game, PointerPhase::Release, {5, 6});
  frames(1);
  EXPECT_FALSE(in::mouseButton(*game, 0));
  EXPECT_TRUE(in::mouseButtonUp(*game, 0));
  frames(1);
  EXPECT_FALSE(in::mouseButtonUp(*game, 0));
  EXPECT_FALSE(in::mouseButton(*game, 7)) << "unknown buttons read as up";
  EXPECT_EQ(in::touchCount(*game), 0) << "the mouse makes no touches";
}

TEST_F(InputTest, MouseAxesAreTheFramesMovementAndReturnToZero) {
  // Puts the mouse at a known point one frame earlier, so that the next frame's movement is
  // counted from 100,100.
  queuePointer(*game, PointerPhase::Drag, {100, 100});
  frames(1);
  queuePointer(*game, PointerPhase::Drag, {120, 90});
  // Drags within one frame add up: 20 + 10 = 30 across and -10 - 10 = -20 in y, both then scaled
  // per pixel.
  queuePointer(*game, PointerPhase::Drag, {130, 80});
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse X"), 30 * in::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse Y"), -20 * in::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(axes().get("Mouse X"), 30 * in::kMouseAxisPerPixel);
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse Y"), 0.0f);
}

TEST_F(InputTest, QueuedMouseAxisLastsOneFrame) {
  in::addMouseAxis(*game, "Mouse X", 2.5f);
  // This name is not accepted and is logged, while the Mouse X amount queued before it still
  // arrives.
  in::addMouseAxis(*game, "Mouse Wheel", 1.0f);
  EXPECT_TRUE(logs.contains("Unknown mouse axis"));
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse X"), 2.5f);
  frames(1);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in::mouseAxis(*game, "Horizontal"), 0.0f) << "not a mouse axis";
}

TEST_F(InputTest, TouchesFollowPhasesOnAMobilePlatform) {
  in::setMobilePlatform(*game, true);
  queuePointer(*game, PointerPhase::Press, {10, 10}, 0);
  frames(1);
  ASSERT_EQ(in::touchCount(*game), 1);
  EXPECT_EQ(in::touch(*game, 0).phase, TouchPhase::Began);
  frames(1);
  EXPECT_EQ(in::touch(*game, 0).phase, TouchPhase::Stationary);
  queuePointer(*game, PointerPhase::Press, {200, 10}, 1);
  // Finger 0 goes from 10,10 to 15,30, which gives the delta 5,20, while finger 1 begins in the
  // same frame.
  queuePointer(*game, PointerPhase::Drag, {15, 30}, 0);
  frames(1);
  ASSERT_EQ(in::touchCount(*game), 2);
  EXPECT_EQ(in::touch(*game, 0).phase, TouchPhase::Moved);
  EXPECT_EQ(in::touch(*game, 0).deltaPosition, (Vec2{5, 20}));
  EXPECT_EQ(in::touch(*game, 1).fingerId, 1);
  EXPECT_EQ(in::touch(*game, 1).phase, TouchPhase::Began);
  // Released where the last drag left it, so the ended touch reports no movement.
  queuePointer(*game, PointerPhase::Release, {15, 30}, 0);
  frames(1);
  EXPECT_EQ(in::touchCount(*game), 2) << "an ended touch counts in the frame it ends";
  EXPECT_EQ(in::touch(*game, 0).phase, TouchPhase::Ended);
  EXPECT_EQ(in::touch(*game, 0).deltaPosition, (Vec2{}));
  frames(1);
  ASSERT_EQ(in::touchCount(*game), 1);
  // Once the ended touch is dropped the others close up, so an index is not a finger id and may
  // point to another finger in the next frame.
  EXPECT_EQ(in::touch(*game, 0).fingerId, 1);
  // The default touch has finger id 0, which a real finger can have too; only touchCount tells
  // them apart.
  EXPECT_EQ(in::touch(*game, 5).fingerId, 0) << "out of range reads a default touch";
  EXPECT_FALSE(in::mouseButton(*game, 0)) << "touches leave the mouse alone";
}

TEST_F(InputTest, AFreshEngineIsOnTheDesktopWithNothingDown) {
  in::setMobilePlatform(*game, true);
  queuePointer(*game, PointerPhase::Press, {10, 10});
  frames(1);
  freshEngine();
  EXPECT_FALSE(in::isMobilePlatform(*game));
  EXPECT_EQ(in::touchCount(*game), 0);
  EXPECT_EQ(in::mousePosition(*game), (Vec2{}));
}

}  // namespace
