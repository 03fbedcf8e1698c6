// The edge of a level: a vehicle found past the level's area or below its floor fails the
// level the way a crash does, once, and never once the level is completing or already failing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flow/area_guard.h"
#include "platform/physics/collider.h"
#include "scenes/game_scenes.h"
#include "tests/flow/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using engine::Vec3;

TEST(AreaGuardBounds, InsideIsBetweenTheCornersAndAboveTheFloor) {
  AreaGuard guard;
  guard.minX = -10;
  guard.minZ = 0;
  guard.maxX = 10;
  guard.maxZ = 100;
  guard.floor = -5;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec3 at;
    bool inside;
  } const cases[] = {
      {{0, 0, 50}, true},     {{-10, 0, 0}, true},      {{10, -5, 100}, true},
      {{0, 500, 50}, true},   {{-10.1f, 0, 50}, false}, {{10.1f, 0, 50}, false},
      {{0, 0, -0.1f}, false}, {{0, 0, 100.1f}, false},  {{0, -5.1f, 50}, false},
      {{nan, 0, 50}, false},  {{0, nan, 50}, false},    {{0, 0, nan}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
    EXPECT_EQ(guard.contains(c.at.x, c.at.y, c.at.z), c.inside);
  }
}

class LevelEdge : public GameplayTest {
 protected:
  PlayerScript& rules() { return *PlayerScript::instance; }
  std::string failCause() { return object("FailPannel/FailCause").get<engine::Text>()->text; }
};

TEST_F(LevelEdge, ATruckPastTheEdgeFailsOnceWithinAFewSeconds) {
  startLevel(5);
  seconds(1);
  EXPECT_FALSE(logs.contains("Left the area")) << "the start lies inside";
  place(*truck(), {600, 2, 200});  // far east of the quarry, over nothing
  seconds(0.2);
  EXPECT_EQ(logs.count("Left the area"), 1u);
  EXPECT_EQ(logs.count("GameOver"), 1u);
  EXPECT_TRUE(PlayerScript::gfail);
  EXPECT_FALSE(shown("FailPannel")) << "the panel comes as after a crash, 2 s on";
  seconds(2);
  ASSERT_TRUE(shown("FailPannel"));
  EXPECT_EQ(failCause(), "Off the edge");
  EXPECT_EQ(logs.count("levle fail"), 1u);
  seconds(3);
  EXPECT_EQ(logs.count("Left the area"), 1u) << "reported once while the truck keeps falling";
}

TEST_F(LevelEdge, ATruckBelowTheWorldFails) {
  startLevel(9);
  place(*truck(), {100, -40, 400});  // under the forest floor
  seconds(2.3);
  ASSERT_TRUE(shown("FailPannel"));
  EXPECT_EQ(failCause(), "Off the edge");
}

TEST_F(LevelEdge, TheAeroplaneFlownOffTheMapFails) {
  startLevel(1);
  ASSERT_TRUE(PlayerScript::instance->object().get<engine::RigidBody>());
  place(PlayerScript::instance->object(), {260, 25, 300});  // past the airfield's east edge
  seconds(2.3);
  ASSERT_TRUE(shown("FailPannel"));
  EXPECT_EQ(failCause(), "Off the edge");
}

TEST_F(LevelEdge, LeavingWhileTheLevelCompletesChangesNothing) {
  startLevel(7);
  rules().DeActSlider();
  ASSERT_TRUE(shown("LevelCompletePanel"));
  game->setTimeScale(1);
  place(*truck(), {400, 2, 300});
  seconds(3);
  EXPECT_FALSE(logs.contains("Left the area"));
  EXPECT_FALSE(shown("FailPannel"));
}

// The harbour water reports first; the truck then found outside adds no second failure.
TEST_F(LevelEdge, LeavingWhileAlreadyFailingChangesNothing) {
  startLevel(3);
  engine::Object* water = game->findWithTag("Waterfail");
  ASSERT_NE(water, nullptr);
  rules().onTriggerEnter(*water->get<engine::Collider>());
  place(*truck(), {-200, 2, 200});
  seconds(2.3);
  ASSERT_TRUE(shown("FailPannel"));
  EXPECT_EQ(failCause(), "Into the water");
  EXPECT_FALSE(logs.contains("Left the area"));
}

// Water has a bed: a truck driven into the harbour or the river rests on it, in view, until
// the fail panel comes, and the level's barriers stand around it.
TEST_F(LevelEdge, ATruckInTheWaterRestsOnTheBedUntilTheFailPanel) {
  struct Case {
    int level;
    Vec3 into;
  } const cases[] = {{3, {-60, 1, 200}}, {7, {40, 1, 820}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
    startLevel(c.level);
    for (const char* side : {"EdgeNorth", "EdgeSouth", "EdgeEast", "EdgeWest"})
      EXPECT_TRUE(shown(side) && object(side).get<engine::Collider>()) << side;
    place(*truck(), c.into);
    const size_t before = logs.count("GameOver");
    for (int f = 0; logs.count("GameOver") == before && f < 120; ++f) game->frame(1.0 / 60.0);
    ASSERT_EQ(logs.count("GameOver"), before + 1) << "the water was not reached";
    seconds(1.8);
    EXPECT_FALSE(shown("FailPannel"));
    const float y = truck()->transform().position().y;
    EXPECT_GT(y, -10.0f) << "sank through the bed";
    EXPECT_LT(y, -2.0f) << "under the surface";
    seconds(0.3);
    EXPECT_TRUE(shown("FailPannel"));
    EXPECT_EQ(failCause(), "Into the water");
    EXPECT_NEAR(truck()->transform().position().y, y, 0.5f) << "still resting on the bed";
  }
}

}  // namespace
}  // namespace gameplay_test
