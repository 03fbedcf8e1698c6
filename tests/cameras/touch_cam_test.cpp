// The showroom's orbit camera: ClampAngle, when a drag starts and ends, and how drags and
// the automatic turning move the orbit.

#include <gtest/gtest.h>

#include "cameras/touch_cam.h"
#include "platform/input/mobile_platform.h"
#include "platform/input/pointer_input.h"
#include "tests/menu/menu_fixture.h"

namespace {

using engine::input::PointerPhase;
using engine::input::queuePointer;
using menu_test::MenuSceneTest;

// Only angles strictly beyond a full circle are shifted, and only by one turn: 500 becomes 140 and
// clamps to 80, and -750 becomes -390 and clamps to -20. Exactly 360 is not shifted, so it clamps
// to 80 where a shift would have given 0.
TEST(CameraClampAngleTest, BringsTheAngleOnceTowardsTheCircleThenClamps) {
  struct Case {
    float angle, expected;
  };
  for (Case c : {Case{-400, -20}, Case{370, 10}, Case{500, 80}, Case{-370, -10}, Case{45, 45},
                 Case{-360, -20}, Case{360, 80}, Case{-20, -20}, Case{80, 80}, Case{-750, -20}})
    EXPECT_FLOAT_EQ(TouchCam::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class CameraTouchCamTest : public MenuSceneTest {
 protected:
  static constexpr engine::Vec2 kFree{960, 900};  // a spot on the showroom with no button

  // Leaves the showroom open with the automatic turning off, so that later changes of the yaw come
  // from drags alone. A failed ASSERT here returns only from this helper, not from the test that
  // called it.
  void openShowroom() {
    openMenu();
    click("play");
    settle();
    ASSERT_TRUE(shown("TruckSelectionPanel"));
    cam = object("ShowroomCamera").get<TouchCam>();
    ASSERT_NE(cam, nullptr);
    cam->rotationSpeed = 0.0f;
  }
  // A queued pointer event is handled by the next frame, so each helper runs one frame before the
  // test looks at the result.
  void press(engine::Vec2 at, int finger = 0) {
    queuePointer(*game, PointerPhase::Press, at, finger);
    frames(1);
  }
  void drag(engine::Vec2 to, int finger = 0) {
    queuePointer(*game, PointerPhase::Drag, to, finger);
    frames(1);
  }
  void release(engine::Vec2 at, int finger = 0) {
    queuePointer(*game, PointerPhase::Release, at, finger);
    frames(1);
  }
  /// Press, drag to `offset` from the press and release there.
  void gesture(engine::Vec2 offset) {
    press(kFree);
    drag(kFree + offset);
    ASSERT_TRUE(TouchCam::isDrag);
    release(kFree + offset);
  }

  // Null until openShowroom() or the test itself looks it up; the scene owns the component.
  TouchCam* cam = nullptr;
};

// The yaw at this moment is not fixed, so the test checks what holds at any yaw: the camera is
// `distance` away from the trucks and faces their centre.
TEST_F(CameraTouchCamTest, StartsFromTheCameraPoseAndOrbitsThePlayer) {
  openShowroom();
  EXPECT_NEAR(cam->y, 15.0f, 1e-3f);  // the scene's pitch; the yaw has turned on its own since
  ASSERT_EQ(cam->target.get(), &object("Trucks"));
  const engine::Vec3 centre = object("Trucks").transform().position();
  const engine::Vec3 at = cam->transform().position();
  EXPECT_NEAR(engine::distance(at, centre), cam->distance, 1e-3f);
  EXPECT_NEAR(engine::dot(cam->transform().forward(), (centre - at).normalized()), 1.0f, 1e-5f);
}

// Moving 20 sideways is far enough, but 2 upwards is not, and one short axis is sufficient to end
// the drag without any delayed call.
TEST_F(CameraTouchCamTest, AReleaseShortInOneAxisEndsTheDragAtOnce) {
  openShowroom();
  gesture({20, 2});
  EXPECT_FLOAT_EQ(cam->xMouseMoved, 20.0f);
  EXPECT_FLOAT_EQ(cam->yMouseMoved, 2.0f);
  EXPECT_FALSE(TouchCam::isDrag);
  EXPECT_FALSE(cam->isInvoking("StartCounting"));
}

// Both axes are long enough here, so the drag outlives the release and StartCounting ends it. Two
// frames make 0.033 s, past the 0.02 s at which the call is due.
TEST_F(CameraTouchCamTest, ALongerReleaseEndsTheDragAtTheFirstCountingCall) {
  openShowroom();
  gesture({20, 30});
  EXPECT_TRUE(TouchCam::isDrag);
  EXPECT_TRUE(cam->isInvoking("StartCounting"));
  frames(1);  // 1/60 s after the release: the first call is due at 0.02 s
  EXPECT_TRUE(TouchCam::isDrag);
  frames(1);
  EXPECT_FALSE(TouchCam::isDrag);
}

TEST_F(CameraTouchCamTest, ADragCancelsTheCountingOfAnEarlierRelease) {
  openShowroom();
  gesture({20, 30});
  press(kFree);
  drag(kFree + engine::Vec2{5, 5});
  EXPECT_FALSE(cam->isInvoking("StartCounting"));
  EXPECT_FLOAT_EQ(cam->counter, 0.0f);
  // Ten frames are 0.17 s, well past the 0.02 s delay; a counting call left over from the first
  // gesture would have ended the new drag by now.
  frames(10);
  EXPECT_TRUE(TouchCam::isDrag);
}

// The menu is opened without pressing play, so the component exists while its panel is hidden.
// Both stored positions must keep their zero defaults.
TEST_F(CameraTouchCamTest, EventsWhileTheShowroomIsHiddenChangeNothing) {
  openMenu();
  cam = object("ShowroomCamera").get<TouchCam>();
  press(kFree);
  drag(kFree + engine::Vec2{40, 40});
  release(kFree + engine::Vec2{40, 40});
  EXPECT_FALSE(TouchCam::isDrag);
  EXPECT_EQ(cam->mouseDownPosition, engine::Vec3{});
  EXPECT_EQ(cam->mouseUpPosition, engine::Vec3{});
  EXPECT_FALSE(cam->isInvoking("StartCounting"));
}

// Two separate paths end the drag: the handler of the second press, and the check made in every
// frame. Setting the flag by hand after the first has done its work leaves only the second to
// clear it.
TEST_F(CameraTouchCamTest, ASecondFingerEndsADragInEventsAndInTheFrameStep) {
  engine::input::setMobilePlatform(*game, true);
  openShowroom();
  press(kFree, 0);
  drag(kFree + engine::Vec2{10, 10}, 0);
  ASSERT_TRUE(TouchCam::isDrag);
  press({450, 750}, 1);  // the event itself ends the drag
  EXPECT_FALSE(TouchCam::isDrag);
  TouchCam::isDrag = true;  // as a drag of the first finger would
  frames(1);                // two touches are still down: the frame step ends it
  EXPECT_FALSE(TouchCam::isDrag);
}

TEST_F(CameraTouchCamTest, AutomaticTurningFollowsRotationSpeedAndStopsAtZero) {
  openShowroom();
  const float x0 = cam->x;
  frames(10, 0.02);
  EXPECT_FLOAT_EQ(cam->x, x0) << "rotationSpeed 0 does not turn";
  cam->rotationSpeed = 1.0f;
  const float x1 = cam->x;
  frames(1, 0.02);
  // At speed 1 a frame of 0.02 s adds 0.1 to the yaw; the second frame shows that the steps add
  // up.
  EXPECT_NEAR(cam->x - x1, 0.1f, 1e-5f);
  frames(1, 0.02);
  EXPECT_NEAR(cam->x - x1, 0.2f, 1e-5f);
}

TEST_F(CameraTouchCamTest, DraggingTheMouseUpLowersThePitchAndSidewaysTurnsTheYaw) {
  openShowroom();
  press(kFree);
  const float y0 = cam->y, x0 = cam->x;
  drag(kFree + engine::Vec2{0, 50});  // "Mouse Y" 50 px x 0.1 = 5
  // The pitch falls by 5 x 120 x 0.02 = 12, from 15 to 3, which stays clear of the limits at -20
  // and 80.
  EXPECT_NEAR(cam->y, y0 - 5.0f * 120.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(cam->x, x0, 1e-4f);
  // The height stays at 50, so this drag has no vertical movement and only the yaw changes, by 5.
  drag(kFree + engine::Vec2{10, 50});  // "Mouse X" 1
  EXPECT_NEAR(cam->x, x0 + 1.0f * 250.0f * 0.02f, 1e-4f);
}

// Touch movement counts in whole pixels with a factor of 0.008, where the mouse has 0.1 x 0.02 =
// 0.002, so a finger turns the camera four times as far per pixel: 10 px lower the pitch by 9.6.
TEST_F(CameraTouchCamTest, AFingerMovingUpLowersThePitchToo) {
  engine::input::setMobilePlatform(*game, true);
  openShowroom();
  press(kFree);
  const float y0 = cam->y, x0 = cam->x;
  drag(kFree + engine::Vec2{5, 10});
  EXPECT_NEAR(cam->y, y0 - 10.0f * 120.0f * 0.008f, 1e-4f);
  EXPECT_NEAR(cam->x, x0 + 5.0f * 250.0f * 0.008f, 1e-4f);
}

TEST_F(CameraTouchCamTest, PitchStaysWithinItsLimits) {
  openShowroom();
  press(kFree);
  // Each step of 100 px is worth 24 degrees, so the pitch goes from 15 to -9 and is then held at
  // -20.
  for (int i = 0; i < 5; ++i) drag(kFree + engine::Vec2{0, 100.0f * static_cast<float>(i + 1)});
  EXPECT_FLOAT_EQ(cam->y, -20.0f);
  // The first of these drags jumps from 500 above the start to 100 below it, worth 144 degrees,
  // which already reaches the upper limit.
  for (int i = 0; i < 10; ++i) drag(kFree - engine::Vec2{0, 100.0f * static_cast<float>(i + 1)});
  EXPECT_FLOAT_EQ(cam->y, 80.0f);
}

}  // namespace
