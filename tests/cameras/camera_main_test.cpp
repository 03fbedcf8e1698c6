/*
 * Runs a CameraMain in a small engine built for each test and compares where the camera sits,
 * turns and rolls with values worked out by hand. The fixture makes trucks that the camera finds
 * by tag, and frames() then advances physics and camera together, so a moving truck's position has
 * to be read after the step. Distance, yaw and look point take effect within one frame, while
 * height and tilt close a share of their gap per frame and need many frames to settle.
 */
#include <gtest/gtest.h>

#include "cameras/camera_main.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace engine;

/// A camera and, when asked, a weightless truck gliding at a set velocity (no drag, no
/// ground), stepped at 0.02 s per frame: one physics step per frame.
class CameraMainTest : public ::testing::Test {
 protected:
  // The velocity is in world axes, so a caller that wants a speed along or across a turned truck
  // rotates it by the yaw first. The camera finds the truck by its tag; the name only tells two
  // trucks apart.
  RigidBody& makeTruck(Vec3 position = {}, float yaw = 0, Vec3 velocity = {},
                       const char* name = "Truck") {
    Object& o = engine.createObject(name);
    o.setTag("Truck");
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0, yaw, 0});
    o.add<BoxCollider>().setSize({2, 1, 4});
    auto& rb = o.add<RigidBody>();
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    rb.setVelocity(velocity);
    return rb;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  Vec3 camPos() const { return cam.transform().position(); }
  float camYaw() const { return cam.transform().eulerAngles().y; }
  // Measured from 0, so that a roll read as 350 compares as -10.
  float camRoll() const { return deltaAngle(0, cam.transform().eulerAngles().z); }

  // Declared first because the next two initialisers create the camera object in it.
  Engine engine;
  Object& cam = engine.createObject("DrvCam");
  CameraMain& camera = cam.add<CameraMain>();
};

TEST_F(CameraMainTest, DefaultsAndStartSetsTimeScaleToOne) {
  EXPECT_EQ(camera.distance, 6.0f);
  EXPECT_EQ(camera.height, 2.0f);
  EXPECT_EQ(camera.heightOffset, 0.75f);
  EXPECT_EQ(camera.heightDamping, 2.0f);
  EXPECT_EQ(camera.tiltAngle, 0.0f);
  // A stopped clock shows that the start step runs in the first frame even at scale 0, and
  // overwrites it.
  engine.setTimeScale(0);
  engine.frame(0.02);
  EXPECT_EQ(engine.timeScale(), 1.0f);
}

struct ReverseCase {
  float forwardSpeed;
  float yaw;          // of the truck
  bool fromTheFront;  // camera turned round
};

class CameraMainReverse : public CameraMainTest,
                          public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(CameraMainReverse, TurnsRoundOnlyWhenReversingFasterThanAThirdOfAUnit) {
  const ReverseCase c = GetParam();
  const Quat heading = Quat::euler(0, c.yaw, 0);
  RigidBody& rb = makeTruck({0, 0, 0}, c.yaw, heading * Vec3{0, 0, c.forwardSpeed});
  frames(1);  // within one frame
  // Read after the frame: at speed 10 the truck has already moved 0.2.
  const Vec3 car = rb.object().transform().position();
  const Vec3 back = heading * Vec3::forward() * (c.fromTheFront ? 6.0f : -6.0f);
  EXPECT_NEAR(camPos().x, car.x + back.x, 1e-3f);
  EXPECT_NEAR(camPos().z, car.z + back.z, 1e-3f);
  EXPECT_NEAR(deltaAngle(camYaw(), c.yaw + (c.fromTheFront ? 180.0f : 0.0f)), 0.0f, 0.01f);
  // The truck is 6 away on the level, so a camera facing away from it would give about -6.
  EXPECT_GT(dot(cam.transform().forward(), car - camPos()), 5.0f) << "looking at the truck";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraMainReverse,
    ::testing::Values(ReverseCase{-0.5f, 0, true}, ReverseCase{-0.3f, 0, false},
                      ReverseCase{0.0f, 0, false}, ReverseCase{10.0f, 0, false},
                      ReverseCase{-5.0f, 170, true},  // wanted yaw 350
                      ReverseCase{-0.34f, 90, true}, ReverseCase{-0.33f, 90, false}));

struct HeightCase {
  float speed;
  float settledHeight;  // above the truck, with height 2
};

class CameraMainHeight : public CameraMainTest, public ::testing::WithParamInterface<HeightCase> {};

// 600 frames are 12 s, after which steps of 4 % leave nothing measurable of the gap. The expected
// heights start one below the setting and gain 0.15 per unit of speed until they reach it: 10/3
// gives 1 + 0.5 = 1.5.
TEST_P(CameraMainHeight, DipsAtLowSpeed) {
  makeTruck({0, 3, 0}, 0, {0, 0, GetParam().speed});
  frames(600);
  EXPECT_NEAR(camPos().y, 3 + GetParam().settledHeight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraMainHeight,
                         ::testing::Values(HeightCase{0, 1.0f}, HeightCase{10.0f / 3, 1.5f},
                                           HeightCase{20.0f / 3, 2.0f}, HeightCase{30, 2.0f}));

TEST_F(CameraMainTest, HeightClosesFourPercentOfItsGapPerFrameAtDampingTwo) {
  makeTruck();
  cam.transform().setPosition({0, 11, -6});
  // Damping 2 times 0.02 s closes 4 % of the gap, so 10 shrinks to 9.6, 9.216 and 8.847.
  float gap = 11 - 1.0f;  // standstill: wanted height 2 - 1
  for (int i = 0; i < 3; ++i) {
    frames(1);
    gap *= 0.96f;
    EXPECT_NEAR(camPos().y - 1.0f, gap, 1e-4f) << "frame " << i;
  }
}

struct RollCase {
  float sideways;  // to the truck's right
  float target;    // tilt the smoothing heads for
  float roll;      // camera roll once settled
};

class CameraMainRoll : public CameraMainTest, public ::testing::WithParamInterface<RollCase> {};

// Tilt heads for the opposite of the sideways speed, and tilt and roll have separate limits: speed
// 50 stops at tilt -35 and roll -10, while -12 keeps its tilt of 12 but rolls only 10.
TEST_P(CameraMainRoll, FollowsSidewaysSpeedWithClamps) {
  const RollCase c = GetParam();
  makeTruck({0, 0, 0}, 30, Quat::euler(0, 30, 0) * Vec3{c.sideways, 0, 0});
  frames(1);
  EXPECT_NEAR(camera.tiltAngle, c.target * 0.04f, 1e-3f) << "2 × frame time of the way";
  frames(400);
  EXPECT_NEAR(camera.tiltAngle, c.target, 1e-3f);
  EXPECT_NEAR(camRoll(), c.roll, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraMainRoll,
                         ::testing::Values(RollCase{50, -35, -10}, RollCase{-5, 5, 5},
                                           RollCase{-12, 12, 10}, RollCase{0, 0, 0}));

TEST_F(CameraMainTest, NewSettingsTakeEffectNextFrame) {
  RigidBody& rb = makeTruck({0, 0, 0}, 0, {0, 0, 10});
  frames(60);
  camera.distance = 10;
  camera.height = 10;
  camera.heightOffset = 5;
  // The height has covered only 4 % of its way to 10 by now, so it is checked for rising, not for
  // a value.
  frames(1);
  const Vec3 car = rb.object().transform().position();
  EXPECT_NEAR(car.z - camPos().z, 10.0f, 1e-3f);
  const Vec3 look = (Vec3{car.x, car.y + 5, car.z} - camPos()).normalized();
  EXPECT_NEAR(dot(cam.transform().forward(), look), 1.0f, 1e-4f) << "looks at the raised point";
  const float before = camPos().y;
  frames(1);
  EXPECT_GT(camPos().y, before) << "rising towards the new height";
}

TEST_F(CameraMainTest, MissingTargetMovesNothing) {
  cam.transform().setPosition({1, 2, 3});
  cam.transform().setEulerAngles({10, 20, 0});
  const Quat turn = cam.transform().rotation();
  frames(5);
  EXPECT_EQ(camPos(), (Vec3{1, 2, 3}));
  EXPECT_EQ(cam.transform().rotation(), turn);
  EXPECT_FALSE(camera.playerCar);

  Object& bare = engine.createObject("Truck");  // tagged, but without a rigid body
  bare.setTag("Truck");
  bare.transform().setPosition({0, 0, 20});
  // The tag alone fills playerCar; without a body the camera must still leave its pose exactly as
  // it was.
  frames(5);
  EXPECT_EQ(camera.playerCar.get(), &bare);
  EXPECT_FALSE(camera.playerRigid);
  EXPECT_EQ(camPos(), (Vec3{1, 2, 3}));
  EXPECT_EQ(cam.transform().rotation(), turn);
}

TEST_F(CameraMainTest, ChangesTargetAtOnceAndSurvivesItsDestruction) {
  RigidBody& a = makeTruck({0, 0, 0}, 0, {}, "A");
  frames(1);
  EXPECT_EQ(camera.playerRigid.get(), &a);
  // A loses the tag but stays alive, so the camera has to look the tag up again and not just keep
  // a target that still exists.
  a.object().setTag("Untagged");
  RigidBody& b = makeTruck({50, 0, 0}, 90, {}, "B");
  frames(1);
  EXPECT_EQ(camera.playerCar.get(), &b.object());
  EXPECT_EQ(camera.playerRigid.get(), &b);
  EXPECT_NEAR(camPos().x, 44.0f, 1e-3f) << "behind B, which faces +x";
  engine.destroy(b.object());
  frames(1);  // B goes at the end of this frame; until then the camera still follows it
  const Vec3 at = camPos();
  frames(3);
  EXPECT_FALSE(camera.playerCar);
  EXPECT_EQ(camPos(), at);
}

}  // namespace
