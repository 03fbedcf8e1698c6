// The aeroplane in a real air level: held on the runway until the throttle bar is pushed,
// built with its wheels, collector and wheel brakes, and steered by the joystick or the
// tilt as the saved control scheme says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/flight_stage.h"
#include "flight/landing_gear.h"
#include "flow/saved_progress.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/collider.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/scrollbar.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

class AeroplaneRigTest : public GameplayTest, public ::testing::WithParamInterface<int> {
 protected:
  AeroplaneRigTest() { flight::resetFlightStage(); }
  ~AeroplaneRigTest() override {
    game.reset();
    flight::resetFlightStage();
  }
};

TEST_P(AeroplaneRigTest, HeldUntilTheThrottleBarAndSteeredByTheSavedScheme) {
  const int scheme = GetParam();
  store.setInt(SavedProgress::kPlaneControl, scheme);
  openLevel(1);
  engine::Object& plane = *game->findWithTag("Player");
  auto* input = plane.get<AeroplaneUserControl4Axis>();
  ASSERT_NE(input, nullptr);
  EXPECT_FALSE(input->enabled()) << "the input waits for the start panel";
  click("StartOK");
  frames(1);
  EXPECT_TRUE(input->enabled());

  for (const char* wheel : {"fl", "fr", "rl", "rr"})
    EXPECT_NE(plane.findChild(wheel), nullptr) << wheel;
  int collectors = 0;
  for (size_t i = 0; i < plane.childCount(); ++i)
    if (plane.child(i)->compareTag("FuelPickup") && plane.child(i)->get<engine::Collider>())
      ++collectors;
  EXPECT_EQ(collectors, 1);
  auto* gear = plane.get<LandingGear>();
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->Brake.size(), 2u);
  EXPECT_TRUE(gear->Brake[0]->activeSelf() && gear->Brake[1]->activeSelf());

  // Held: a few seconds on the runway change nothing.
  const engine::Vec3 start = plane.transform().position();
  seconds(3);
  EXPECT_TRUE(plane.get<engine::RigidBody>()->isKinematic());
  EXPECT_NEAR((plane.transform().position() - start).length(), 0.0f, 1e-4f);

  // Steering: the chosen scheme writes the roll axis, the other one stays silent.
  axes().setTilt({0.25f, 0.0f, -1.0f});
  engine::input::queuePointer(*game, engine::input::PointerPhase::Press, {315, 240});  // half right
  frames(1);
  const float roll = axes().get(AeroplaneUserControl4Axis::kRollAxis);
  if (scheme == 0) {
    EXPECT_TRUE(shown("AeroAccel"));
    EXPECT_FALSE(shown("AeroTilt"));
    EXPECT_NEAR(roll, 0.5f, 1e-4f);
  } else {
    EXPECT_TRUE(shown("AeroTilt"));
    EXPECT_FALSE(shown("AeroAccel"));
    EXPECT_NEAR(roll, 0.25f / std::sin(30.0f * engine::kDegToRad), 1e-4f);
  }
  engine::input::queuePointer(*game, engine::input::PointerPhase::Release, {315, 240});

  // The first push of the bar releases the aeroplane.
  object("ThrottleBar").get<engine::Scrollbar>()->setValue(0.5f);
  seconds(2);
  EXPECT_FALSE(plane.get<engine::RigidBody>()->isKinematic());
  EXPECT_GT(plane.transform().position().z, start.z + 1.0f);
  EXPECT_TRUE(GamePlay::Planethrottle);
}

INSTANTIATE_TEST_SUITE_P(Schemes, AeroplaneRigTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Joystick" : "Tilt"; });

// Every look of a wheel, hidden with the gear: a drawn shape under the aeroplane that sits
// below the fuselage and is shown (the fuselage's underside is at about 0.65).
std::vector<engine::Object*> shownUndercarriage(engine::Object& plane) {
  std::vector<engine::Object*> found;
  std::vector<engine::Object*> open{&plane};
  while (!open.empty()) {
    engine::Object* o = open.back();
    open.pop_back();
    for (engine::Object* child : o->children()) open.push_back(child);
    if (o != &plane && o->activeInHierarchy() && o->get<engine::ShapeRenderer>() &&
        plane.transform().inverseTransformPoint(o->transform().position()).y < 0.6f)
      found.push_back(o);
  }
  return found;
}

class AeroplaneInFlight : public GameplayTest {
 protected:
  AeroplaneInFlight() { flight::resetFlightStage(); }
  ~AeroplaneInFlight() override {
    game.reset();
    flight::resetFlightStage();
  }
  engine::Object& plane() { return *game->findWithTag("Player"); }
  AeroplaneController& model() { return *plane().get<AeroplaneController>(); }
  /// Flies with the stick at `pitch` (negative: back) until `done` or `limit` seconds.
  template <typename Done>
  void flyUntil(float pitch, Done done, double limit = 30) {
    for (int f = 0; f < limit * 60 && !done(); ++f) {
      axes().set(AeroplaneUserControl4Axis::kPitchAxis,
                 model().ForwardSpeed() > 7.0f ? pitch : 0.0f);
      frames(1);
    }
  }
};

TEST_F(AeroplaneInFlight, TheReadOutsShowKilometresAnHourAndMetres) {
  startLevel(1);
  object("ThrottleBar").get<engine::Scrollbar>()->setValue(1.0f);
  flyUntil(-0.4f, [&] { return model().Altitude() > 8.0f; });
  frames(1);
  const std::string speed = object("Speed").get<engine::Text>()->text;
  const std::string altitude = object("altitude").get<engine::Text>()->text;
  ASSERT_GE(speed.size(), 5u);
  EXPECT_EQ(speed.substr(speed.size() - 5), " km/h") << speed;
  EXPECT_EQ(altitude.substr(altitude.size() - 2), " m") << altitude;
  // A unit/s is a metre a second, 3.6 km/h: the cap reads 36 km/h.
  EXPECT_NEAR(std::stof(speed), model().ForwardSpeed() * 3.6f, 0.01f);
  EXPECT_NEAR(std::stof(speed), 36.0f, 1.5f);
  EXPECT_NEAR(std::stof(altitude), model().Altitude(), 0.01f);
  EXPECT_EQ(speed.find('.') + 3, speed.find(' ')) << "two decimals";
}

TEST_F(AeroplaneInFlight, TheWholeUndercarriageFoldsAwayWithTheGear) {
  startLevel(1);
  auto* gear = plane().get<LandingGear>();
  ASSERT_NE(gear, nullptr);
  const size_t down = shownUndercarriage(plane()).size();
  EXPECT_GE(down, 6u) << "two brake blocks and four tyres on the runway";
  object("ThrottleBar").get<engine::Scrollbar>()->setValue(1.0f);
  flyUntil(-0.4f, [&] { return model().Altitude() > 11.0f; });
  EXPECT_EQ(gear->state(), LandingGear::GearState::Lowered) << "still below the gear's 12 m";
  EXPECT_EQ(shownUndercarriage(plane()).size(), down);
  flyUntil(-0.4f, [&] { return model().Altitude() > 14.0f; });
  EXPECT_EQ(gear->state(), LandingGear::GearState::Raised);
  EXPECT_TRUE(shownUndercarriage(plane()).empty())
      << shownUndercarriage(plane()).front()->name() << " still hangs below the raised gear";
  // Diving back through 12 m lowers all of it again.
  flyUntil(0.4f, [&] { return model().Altitude() < 10.0f; });
  EXPECT_EQ(gear->state(), LandingGear::GearState::Lowered);
  EXPECT_EQ(shownUndercarriage(plane()).size(), down);
}

}  // namespace
}  // namespace gameplay_test
