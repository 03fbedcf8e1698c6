// The flight model on one rigid body, its input component and the landing gear.

#include "flight/aeroplane_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flight/aeroplane_user_control_4axis.h"
#include "flight/fuel_controller.h"
#include "flight/landing_gear.h"
#include "flight/throttle_lever.h"
#include "platform/input/axes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/scrollbar.h"
#include "tests/flight/flight_fixture.h"

namespace {

using engine::Vec3;

// Checks the flight model, its input component, the throttle lever and the landing gear on a
// single rigid body over a flat ground box. A test builds its aeroplane with plane() and then
// drives it in one of two ways: through the throttle bar and the input axes, which the input
// component reads, or through step(), which silences that component and feeds Move directly from a
// physics step. The fixture's body and input pointers follow the aeroplane built last. Gravity is
// off in most tests, so speed and attitude change only through the model's own forces and those
// the test sets.
class AeroplaneTest : public flight_testing::FlightTest {
 protected:
  AeroplaneTest() {
    ground = &game->createObject("Ground");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0 and a height over the
    // ground equals the world height. It reaches 200 units to each side of the origin.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->add<engine::BoxCollider>().setSize({400, 1, 400});
    bar = &game->createObject("ThrottleBar").add<engine::Scrollbar>();
  }
  /// The aeroplane at `at`: a body of 1 kg (kinematic when `held`), the flight model and the
  /// input component reading the throttle bar.
  AeroplaneController& plane(Vec3 at, bool held = false, bool gravity = true,
                             float angularDrag = 0.05f) {
    // The object stays inactive while it is put together, so the input component already has its
    // throttle bar when activation brings it to life.
    engine::Object& o = game->createObject("Aeroplane");
    o.setTag("Player");
    o.setActive(false);
    o.transform().setPosition(at);
    body = &o.add<engine::RigidBody>();
    body->setMass(1);
    body->setKinematic(held);
    body->setUseGravity(gravity);
    body->setAngularDrag(angularDrag);
    o.add<engine::BoxCollider>().setSize({2, 0.5f, 2});
    auto& model = o.add<AeroplaneController>();
    input = &o.add<AeroplaneUserControl4Axis>();
    input->Throttle = bar;
    o.setActive(true);
    // One driver serves every aeroplane a test builds. It does nothing until step() hands it a
    // model.
    if (!driver) driver = &game->createObject("Driver").add<Driver>();
    // The aeroplane has lived through one frame by the time the caller gets the model; velocities
    // and rotations are set after that.
    frames(1);
    return model;
  }
  /// One physics step of the flight model with these inputs, run by the engine.
  /// Calls Move in the physics steps while it has a model (instead of the input component).
  struct Driver : engine::Component {
    // Not owned. While it is set, each physics step calls Move with the stored inputs, so it has
    // to be cleared before its aeroplane is destroyed.
    AeroplaneController* model = nullptr;
    // In the order Move takes them: roll, pitch, yaw, throttle.
    float in[4] = {};
    bool brakes = false;
    void onPhysicsStep() override {
      if (model) model->Move(in[0], in[1], in[2], in[3], brakes);
    }
  };
  // The input component is switched off first, or it would call Move as well and overwrite these
  // inputs. It stays off afterwards, so tests of that component run plain frames instead. The
  // frame lasts exactly one fixed step, which makes one call one physics step.
  void step(AeroplaneController& model, float roll, float pitch, float yaw, float throttle,
            bool brakes = false) {
    input->setEnabled(false);
    Driver* d = driver;
    d->model = &model;
    d->in[0] = roll, d->in[1] = pitch, d->in[2] = yaw, d->in[3] = throttle;
    d->brakes = brakes;
    game->frame(game->clock().fixedDeltaTime());
  }

  engine::Object* ground = nullptr;
  engine::Scrollbar* bar = nullptr;
  engine::RigidBody* body = nullptr;
  AeroplaneUserControl4Axis* input = nullptr;
  Driver* driver = nullptr;
};

TEST_F(AeroplaneTest, ThrottleBarBelowTheTakeOffValueNeverReleasesTheAeroplane) {
  auto& fuel = game->createObject("Fuel").add<Skylane::FuelController>();
  plane({0, 1, 0}, true);
  bar->setValue(0.099f);
  frames(600);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(AeroplaneUserControl4Axis::throtle);
  EXPECT_FALSE(fuel.isConsuming());
  bar->setValue(0.1f);
  frames(1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(AeroplaneUserControl4Axis::throtle);
  EXPECT_TRUE(fuel.isConsuming());
}

TEST_F(AeroplaneTest, TakeOffHappensOncePerInputComponentCreation) {
  plane({0, 1, 0}, true);
  bar->setValue(0.5f);
  frames(1);
  EXPECT_FALSE(body->isKinematic());
  // Puts the aeroplane back on hold by hand and returns the bar to 0, so that the next push looks
  // just like a first one.
  body->setKinematic(true);
  bar->setValue(0);
  frames(1);
  bar->setValue(1);
  frames(1);
  EXPECT_TRUE(body->isKinematic());  // the second push does nothing
}

// With no stick input the model makes its own: -0.2 times the angle in radians. A bank of 30
// degrees (0.524) gives a roll input of about -0.105. Pitch also gets a pull for the bank,
// sin(30°)² * 0.5 = 0.125, so it reads about -0.125 although the nose is level.
TEST_F(AeroplaneTest, WithoutRollOrPitchInputTheAeroplaneLevelsItself) {
  AeroplaneController& model = plane({0, 50, 0}, false, false);
  body->setRotation(engine::Quat::euler(0, 0, -30));  // right wing low
  step(model, 0, 0, 0, 0);
  EXPECT_NEAR(model.RollAngle(), 30 * engine::kDegToRad, 1e-3f);
  EXPECT_NEAR(model.RollInput(), -0.2f * model.RollAngle(), 1e-4f);
  const float banked = std::sin(model.RollAngle());
  EXPECT_NEAR(model.PitchInput(), -0.2f * model.PitchAngle() - banked * banked * 0.5f, 1e-4f);

  body->setRotation(engine::Quat::euler(20, 0, 0));  // nose down
  step(model, 0, 0, 0, 0);
  EXPECT_NEAR(model.PitchAngle(), 20 * engine::kDegToRad, 1e-3f);
  EXPECT_NEAR(model.PitchInput(), -0.2f * model.PitchAngle(), 1e-3f);
  step(model, 0.3f, -2.0f, 5.0f, 3.0f);  // given inputs are clamped, not levelled
  EXPECT_FLOAT_EQ(model.RollInput(), 0.3f);
  EXPECT_FLOAT_EQ(model.PitchInput(), -1.0f);
  EXPECT_FLOAT_EQ(model.YawInput(), 1.0f);
  EXPECT_FLOAT_EQ(model.ThrottleInput(), 1.0f);
}

TEST_F(AeroplaneTest, AtRestThrustAloneAcceleratesWithoutLiftOrTorque) {
  AeroplaneController& model = plane({0, 50, 0}, false, false);
  // The throttle is already at 1 here, so this step counts as the first of the 50 that the sum
  // below expects.
  step(model, 1, 1, 1, 1);  // no speed yet: full control inputs turn nothing
  EXPECT_FLOAT_EQ(body->angularVelocity().length(), 0.0f);
  EXPECT_FLOAT_EQ(model.aeroFactor(), 0.0f);
  for (int i = 1; i < 50; ++i) step(model, 0, 0, 0, 1);
  // The throttle opens by 0.3 a second: 50 steps of 0.02 s bring it to 0.3, which gives an engine
  // power of 0.3 * 40 = 12.
  EXPECT_NEAR(model.Throttle(), 50 * 0.02f * 0.3f, 1e-3f);
  EXPECT_FLOAT_EQ(model.EnginePower(), model.Throttle() * 40);
  EXPECT_GT(body->velocity().z, 0.5f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(AeroplaneTest, LiftGrowsWithTheSquareOfSpeedAndFadesOutAtTheZeroLiftSpeed) {
  struct Case {
    float speed;
    float lift;  // newtons on 1 kg
  };
  // Lift is speed² * 0.002, scaled by the share of the 300 zero-lift speed still left. At 150 that
  // is 45 * 0.5 = 22.5, and at 300 nothing remains.
  for (Case c : {Case{50, 50 * 50 * 0.002f * (250.0f / 300)}, Case{150, 22.5f}, Case{300, 0}}) {
    AeroplaneController& model = plane({0, 50, 0}, false, false);
    // The default cap would cut these speeds down to 10; drag is removed for the same reason, to
    // keep the speed at the value of the case.
    model.m_MaxSpeed = 1000;
    body->setDrag(0);
    body->setVelocity({0, 0, c.speed});
    step(model, 0, 0, 0, 0);
    const float dt = game->clock().fixedDeltaTime();
    // On 1 kg the force equals the acceleration, so one step from rest gains lift * dt upwards:
    // 0.45 for the 22.5 case.
    EXPECT_NEAR(body->velocity().y, c.lift * dt, 0.02f) << c.speed;
    // The driver must let go of the model before the object is destroyed, since the next frame may
    // run a physics step that calls Move on it.
    driver->model = nullptr;
    game->destroy(model.object());
    frames(1);
  }
}

TEST_F(AeroplaneTest, SpeedNeverExceedsTheCapAfterAStepAndTheLabelsShowSpeedAndAltitude) {
  AeroplaneController& model = plane({0, 30, 0}, false, false);
  auto& speedLabel = game->createObject("Speed").add<engine::Text>();
  auto& altitudeLabel = game->createObject("Altitude").add<engine::Text>();
  model.Speed = &speedLabel;
  model.altitude = &altitudeLabel;
  // Starts well above the cap of 10, so a single step has to bring the speed down.
  body->setVelocity({0, 0, 25});
  step(model, 0, 0, 0, 1);
  EXPECT_LE(body->velocity().length(), 10.0f + 1e-4f);
  step(model, 0, 0, 0, 1);
  EXPECT_LE(std::stof(speedLabel.text), 100.0f + 1e-3f);
  EXPECT_EQ(speedLabel.text.find('.') + 3, speedLabel.text.size());  // two decimals
  EXPECT_NEAR(model.Altitude(), 30.0f, 0.3f);  // ray distance + 10 over the ground
  EXPECT_EQ(altitudeLabel.text.substr(0, 2), "30");
}

TEST_F(AeroplaneTest, OverNothingTheAltitudeIsTheWorldHeight) {
  // At x = 1000 the aeroplane is far beyond the ground's edge, so the downward ray finds nothing
  // to measure against.
  AeroplaneController& model = plane({1000, 70, 0}, false, false);
  step(model, 0, 0, 0, 0);
  EXPECT_NEAR(model.Altitude(), 70.0f, 0.1f);
}

TEST_F(AeroplaneTest, AirBrakesCloseTheThrottleAndTripleTheDrag) {
  AeroplaneController& model = plane({0, 50, 0}, false, false);
  body->setVelocity({0, 0, 5});
  // Driven through the axes and not step(), because the brakes are applied by the input component
  // that step() switches off.
  game->use<engine::Axes>().set("Vertical", 1);
  frames(1, 0.02);
  const float open = model.Throttle();
  const float plain = body->drag();
  input->ApplyBrakes(true);
  frames(1, 0.02);
  // The throttle axis still asks for 1; the brakes override it with -1.
  EXPECT_FLOAT_EQ(model.ThrottleInput(), -1.0f);
  EXPECT_LT(model.Throttle(), open);
  EXPECT_TRUE(model.AirBrakes());
  EXPECT_NEAR(body->drag(), plain * 3, 1e-4f);
}

TEST_F(AeroplaneTest, ImmobilizedEngineIdlesDownUntilReset) {
  AeroplaneController& model = plane({0, 50, 0}, false, false);
  for (int i = 0; i < 20; ++i) step(model, 0, 0, 0, 1);
  const float open = model.Throttle();
  model.Immobilize();
  step(model, 0, 0, 0, 1);
  // An immobilized engine ignores the full throttle it is given and acts on -0.5: from 0.12 after
  // 20 steps it falls by 0.003 to 0.117. After Reset the next step adds the usual 0.006.
  EXPECT_NEAR(model.Throttle(), open - 0.5f * 0.02f * 0.3f, 1e-5f);
  model.Reset();
  step(model, 0, 0, 0, 1);
  EXPECT_NEAR(model.Throttle(), open - 0.5f * 0.02f * 0.3f + 0.02f * 0.3f, 1e-5f);
}

TEST_F(AeroplaneTest, InputSeeksTheBankAngleTheRollAxisAsksFor) {
  AeroplaneController& model = plane({0, 60, 0}, false, false, 1.0f);  // damped like a real rig
  // The controls need airspeed to turn anything, so the aeroplane starts at its capped speed.
  body->setVelocity({0, 0, 10});
  game->use<engine::Axes>().set("Mouse X", 0.5f);  // asks for 40 degrees to the right
  frames(100, 0.02);
  EXPECT_GT(model.RollAngle() * engine::kRadToDeg, 20.0f);
  EXPECT_LT(model.RollAngle() * engine::kRadToDeg, 80.0f);
  game->use<engine::Axes>().set("Mouse X", -0.5f);
  // Twice as long as the first turn, because the aeroplane has to roll back through level before
  // it banks left.
  frames(200, 0.02);
  EXPECT_LT(model.RollAngle() * engine::kRadToDeg, -20.0f);
}

TEST_F(AeroplaneTest, ThrottleBarIsALeverTheThrottleFollowsAtTheModelsRateWithoutOvershoot) {
  AeroplaneController& model = plane({0, 50, 0}, false, false);
  auto& lever = model.object().add<ThrottleLever>();
  lever.bar = bar;
  bar->setValue(0.6f);
  frames(50, 0.02);  // one second at the full rate of change
  EXPECT_NEAR(model.Throttle(), 0.3f, 0.02f);
  // Four seconds at 0.3 a second would reach 1 if the lever kept pushing, so resting at 0.6 shows
  // that it stops at the bar's value.
  frames(150, 0.02);
  EXPECT_NEAR(model.Throttle(), 0.6f, 1e-5f);
  bar->setValue(0.2f);
  frames(150, 0.02);
  EXPECT_NEAR(model.Throttle(), 0.2f, 1e-5f);
  // A model whose throttle cannot change gets a still axis, not a division by zero.
  model.m_ThrottleChangeSpeed = 0;
  bar->setValue(1.0f);
  frames(10, 0.02);
  EXPECT_EQ(game->use<engine::Axes>().get("Vertical"), 0.0f);
  EXPECT_NEAR(model.Throttle(), 0.2f, 1e-5f);
}

class GearTest : public AeroplaneTest {
 protected:
  // Call it after plane(), as the gear joins the model's object. Two empty objects serve as
  // brakes, so their active flags show whether the gear is down.
  LandingGear& gear(AeroplaneController& model) {
    auto& g = model.object().add<LandingGear>();
    brakes[0] = &game->createObject("BrakeL");
    brakes[1] = &game->createObject("BrakeR");
    g.Brake = {brakes[0], brakes[1]};
    frames(1);
    return g;
  }
  // Places the body and runs one physics step, so the model measures its altitude at the new
  // height. The sign of climb tells the gear whether the aeroplane is rising or sinking.
  void at(AeroplaneController& model, float height, float climb) {
    body->setPosition({0, height, 0});
    body->setVelocity({0, climb, 0});
    step(model, 0, 0, 0, 0);
  }
  engine::Object* brakes[2] = {};
};

TEST_F(GearTest, ClimbingThroughFortyRaisesTheGearAndOnlySinkingBelowLowersIt) {
  AeroplaneController& model = plane({0, 5, 0}, false, false);
  LandingGear& g = gear(model);
  EXPECT_EQ(g.state(), LandingGear::GearState::Lowered);
  struct Case {
    float height, climb;
    LandingGear::GearState after;
  };
  using S = LandingGear::GearState;
  // The order matters, as each case starts from the state the one before left. Sinking at 50 does
  // not raise a lowered gear, and climbing at 30 does not lower a raised one: height and direction
  // must both agree.
  for (Case c : {Case{39, 1, S::Lowered}, Case{50, -1, S::Lowered}, Case{41, 1, S::Raised},
                 Case{30, 1, S::Raised}, Case{50, -1, S::Raised}, Case{39, -1, S::Lowered}}) {
    at(model, c.height, c.climb);
    EXPECT_EQ(g.state(), c.after) << c.height << " " << c.climb;
    EXPECT_EQ(brakes[0]->activeSelf(), c.after == S::Lowered);
    EXPECT_EQ(brakes[1]->activeSelf(), c.after == S::Lowered);
  }
}

TEST_F(GearTest, AtExactlyTheSwitchingAltitudeNothingChanges) {
  AeroplaneController& model = plane({0, 5, 0}, false, false);
  LandingGear& g = gear(model);
  // An unreachable limit keeps the gear down while the altitude is measured; that exact reading
  // then becomes the limit.
  g.raiseAtAltitude = 1000;
  at(model, 45, 1);
  g.raiseAtAltitude = model.Altitude();
  game->frame(0.001);  // a frame without a physics step: the altitude stays put
  EXPECT_EQ(g.state(), LandingGear::GearState::Lowered);
  g.raiseAtAltitude = 40;
  // The same for lowering: with the limit far below ground, sinking to 45 leaves the gear raised
  // until the measured altitude becomes the limit.
  g.lowerAtAltitude = -1000;
  at(model, 60, 1);
  ASSERT_EQ(g.state(), LandingGear::GearState::Raised);
  at(model, 45, -1);
  g.lowerAtAltitude = model.Altitude();
  game->frame(0.001);
  EXPECT_EQ(g.state(), LandingGear::GearState::Raised);
}

}  // namespace
