// The mission rules on real levels: what the wheels stand on starts the crane sequences, the
// goal completes, checkpoints pay, water and obstacles fail, and what a completion saves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cameras/camera_main.h"
#include "flow/saved_progress.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "tests/flow/gameplay_fixture.h"
#include "tests/platform/physics/physics_scene.h"

namespace gameplay_test {
namespace {

using engine::Object;
using engine::Vec3;

// Level 3: loading bay 7.5 (x) by 6.5 (z) centred at (0, 140), unloading bay turned a
// quarter at (180, 340), goal gate at (80, 200); checkpoints at (150, 720) and (300, 530);
// the harbour water west of x = -40.
constexpr Vec3 kBay{0, 0.6f, 140};
constexpr Vec3 kDropBay{180, 0.6f, 340};
constexpr Vec3 kGoal{80, 0.6f, 201};
constexpr Vec3 kWater{-60, -4, 200};  // under the surface
constexpr Vec3 kOpenRoad{0, 0.6f, 60};

class MissionRules : public GameplayTest {
 protected:
  void put(Vec3 at) { place(*truck(), at); }
  PlayerScript& rules() { return *PlayerScript::instance; }
  void restartFresh() {
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
  }
};

TEST_F(MissionRules, LoadingNeedsAllFourWheelsOnTheBay) {
  struct Case {
    const char* where;
    Vec3 offset;  // from the bay's centre; the wheels sit at x ±0.9, z ±1.4 of the truck
    bool loads;
  };
  const Case cases[] = {
      {"in the middle", {0, 0, 0}, true},
      {"near the side, all wheels on", {2.6f, 0, 0}, true},
      {"right wheels beside the bay", {3.3f, 0, 0}, false},
      {"front wheels beyond its end", {0, 0, 2.3f}, false},
      {"rear wheels short of it", {0, 0, -2.3f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    restartFresh();
    startLevel(3);
    const size_t before = logs.count("Tag Entered");
    put(kBay + c.offset);
    seconds(1);
    EXPECT_EQ(logs.count("Tag Entered") > before, c.loads);
    EXPECT_EQ(rules().CraneStop, c.loads);
    EXPECT_EQ(level().PlayTimelinePick->activeSelf(), c.loads);
    EXPECT_EQ(truckBody().drag(), c.loads ? PlayerScript::kLoadingDrag : 0.01f);
  }
}

TEST_F(MissionRules, WheelsInTheAirStartNothing) {
  startLevel(3);
  put(kBay + Vec3{0, 6, 0});
  truckBody().setUseGravity(false);
  seconds(1);
  EXPECT_FALSE(logs.contains("Tag Entered"));
  truckBody().setUseGravity(true);
  seconds(2);
  EXPECT_EQ(logs.count("Tag Entered"), 1u) << "once down on the bay";
}

TEST_F(MissionRules, LoadingSequenceHoldsReleasesAndBlocksAReloadForFiveSeconds) {
  startLevel(3);
  Object& afterLoading = *game->findWithTag("Timeline")->child(0);
  EXPECT_FALSE(afterLoading.activeSelf());
  put(kBay);
  seconds(1);
  ASSERT_EQ(logs.count("Tag Entered"), 1u);
  seconds(6);  // the crane timeline ends and calls picktimeplay
  EXPECT_FALSE(level().PlayTimelinePick->activeSelf());
  EXPECT_TRUE(afterLoading.activeSelf());
  EXPECT_EQ(truckBody().drag(), PlayerScript::kReleaseDrag);
  // Left on the bay: no second loading until 5 s after the sequence ended, then at once.
  seconds(3.5);
  EXPECT_EQ(logs.count("Tag Entered"), 1u);
  EXPECT_TRUE(rules().CraneStop);
  seconds(2);
  EXPECT_EQ(logs.count("Tag Entered"), 2u);
  EXPECT_TRUE(level().PlayTimelinePick->activeSelf());
}

TEST_F(MissionRules, UnloadingShowsTheNextCutSceneObject) {
  startLevel(3);
  Object& afterUnloading = *game->findWithTag("Timeline")->child(1);
  put(kDropBay);
  seconds(1);
  EXPECT_EQ(logs.count("Drop Entered"), 1u);
  EXPECT_TRUE(rules().cranestop1);
  EXPECT_TRUE(level().PlayTimelineDrop->activeSelf());
  EXPECT_EQ(truckBody().drag(), PlayerScript::kLoadingDrag);
  put(kOpenRoad);
  seconds(6);
  EXPECT_FALSE(rules().cranestop1);
  EXPECT_TRUE(afterUnloading.activeSelf());
  EXPECT_FALSE(level().PlayTimelineDrop->activeSelf());
  EXPECT_EQ(truckBody().drag(), PlayerScript::kReleaseDrag);
}

TEST_F(MissionRules, CraneSequenceMovesTheCameraOnLevels11And13) {
  struct Case {
    int level;
    float distance, height, offset;
  };
  for (const Case c : {Case{11, 10, 10, 5}, Case{13, 6, 5, 2.5f}, Case{5, 7.5f, 5, 2.5f}}) {
    SCOPED_TRACE(c.level);
    restartFresh();
    startLevel(c.level);
    rules().picktimeplay();
    const CameraMain& chase = *level().DrvCam->get<CameraMain>();
    EXPECT_EQ(chase.distance, c.distance);
    EXPECT_EQ(chase.height, c.height);
    EXPECT_EQ(chase.heightOffset, c.offset);
  }
}

TEST_F(MissionRules, GoalCompletesOnceAndPaysOnEveryReplay) {
  store.setInt(SavedProgress::kCoins, 10);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    if (run > 1) {
      game.reset();
      resetAll();
      freshEngine();
      scenes::registerGameScenes(*game);
    }
    startLevel(5);
    put({61, 0.6f, 705});
    seconds(0.3);
    EXPECT_EQ(truckBody().drag(), PlayerScript::kGoalDrag);
    // Out of the gate and in again: a second completion is scheduled, one is carried out.
    put({75, 0.6f, 705});
    frames(2);
    put({61, 0.6f, 705});
    seconds(1.0);
    EXPECT_FALSE(shown("LevelCompletePanel")) << "1.5 s after the first entry";
    seconds(0.4);
    EXPECT_TRUE(shown("LevelCompletePanel"));
    EXPECT_FALSE(shown("RateusPanel"));
    EXPECT_EQ(game->timeScale(), 0.0f);
    EXPECT_EQ(store.getInt(SavedProgress::kCoins, 0), 10 + run * PlayerScript::kCompletionCoins);
    EXPECT_EQ(object("ScoreText").get<engine::Text>()->text, std::to_string(10 + run * 750));
    EXPECT_EQ(store.getInt(SavedProgress::levelKey(5), 0), 5);
    EXPECT_EQ(store.getInt(SavedProgress::kCurrentLevel, 0), 5);
  }
}

TEST_F(MissionRules, GoalIsIgnoredWhileTheFailPanelIsShown) {
  startLevel(3);
  level().GameFailPanel();
  game->setTimeScale(1);
  put(kGoal);
  seconds(2);
  EXPECT_FALSE(shown("RateusPanel"));
  EXPECT_FALSE(shown("LevelCompletePanel"));
  EXPECT_FALSE(store.hasKey(SavedProgress::levelKey(3)));
}

TEST_F(MissionRules, NthCheckpointHidesTheNthChildWhicheverWasEntered) {
  store.setInt(SavedProgress::kCoins, 5);
  startLevel(3);
  Object& check = *game->findWithTag("check");
  ASSERT_EQ(check.childCount(), 2u);
  put({300, 0.6f, 530});  // the second checkpoint first
  seconds(0.5);
  EXPECT_EQ(rules().counterchkpoint, 1);
  EXPECT_FALSE(check.child(0)->activeSelf());
  EXPECT_TRUE(check.child(1)->activeSelf());
  EXPECT_EQ(store.getInt(SavedProgress::kCoins, 0), 105);
  EXPECT_EQ(object("ScoreText").get<engine::Text>()->text, "105");
  EXPECT_EQ(mixer().count(engine::AudioEventKind::OneShot, "coin"), 1u);
}

TEST_F(MissionRules, WaterFailsTwoSecondsLaterAndEachEntryCounts) {
  startLevel(3);
  put(kWater);
  seconds(0.5);
  EXPECT_EQ(logs.count("GameOver"), 1u);
  put(kOpenRoad);
  frames(2);
  put(kWater);  // a second entry schedules a second failure
  seconds(0.5);
  EXPECT_EQ(logs.count("GameOver"), 2u);
  EXPECT_FALSE(shown("FailPannel"));
  seconds(1.2);
  EXPECT_TRUE(shown("FailPannel"));
  EXPECT_EQ(game->timeScale(), 0.0f);
  EXPECT_FALSE(PlayerScript::gfail) << "the water trigger does not report a crash";
}

TEST_F(MissionRules, WaterAfterTheCompletionIsIgnored) {
  startLevel(7);
  rules().DeActSlider();
  ASSERT_TRUE(shown("LevelCompletePanel"));
  game->setTimeScale(1);
  put({40, 1, 315});  // off the bridge, into the river
  seconds(3);
  EXPECT_FALSE(logs.contains("GameOver"));
  EXPECT_FALSE(shown("FailPannel"));
}

TEST_F(MissionRules, AeroplaneLandsOnThreeWheelsAndEarnsNoCoins) {
  store.setInt(SavedProgress::kCoins, 20);
  startLevel(1);
  Object& plane = *game->findWithTag("Player");
  auto& body = *plane.get<engine::RigidBody>();
  body.setKinematic(false);  // as after take-off
  // On the strip, with rl standing on a crate: fl, fr and rr touch the strip.
  const PlayerScript& r = rules();
  const Vec3 rl = r.rl->object().transform().localPosition();
  const Vec3 rr = r.rr->object().transform().localPosition();
  ASSERT_GT(std::abs(rl.x - rr.x), 0.8f) << "the crate must fit under one rear wheel";
  const Vec3 at{0, 0.3f, 650};
  physics_test::box(*game, "Crate", {at.x + rl.x, 0.1f, at.z + rl.z}, {0.4f, 0.1f, 0.4f});
  place(plane, at);
  seconds(1);
  engine::WheelHit hit;
  ASSERT_TRUE(r.rl->getGroundHit(hit));
  EXPECT_EQ(hit.collider->object().name(), "Crate");
  EXPECT_EQ(logs.count("Finish Entered"), 1u);
  EXPECT_TRUE(r.CraneStop);
  seconds(1.6);
  EXPECT_TRUE(shown("LevelCompletePanel"));
  EXPECT_EQ(store.getInt(SavedProgress::kCoins, 0), 20);
  EXPECT_EQ(store.getInt(SavedProgress::levelKey(1), 0), 1);
}

TEST_F(MissionRules, AeroplaneCrashIsReportedOnce) {
  startLevel(4);
  PlayerScript& r = rules();
  Object* obstacle = game->findWithTag("Failpoint");
  ASSERT_NE(obstacle, nullptr) << "level 4 has obstacles on its hills";
  engine::Collision hit;
  hit.collider = obstacle->get<engine::Collider>();
  r.onCollisionEnter(hit);
  r.onCollisionEnter(hit);
  EXPECT_TRUE(PlayerScript::gfail);
  EXPECT_EQ(logs.count("GameOver"), 1u);
  EXPECT_TRUE(r.AeroExplosioneffect->activeSelf());
  seconds(2.1);
  EXPECT_TRUE(shown("FailPannel"));
  EXPECT_EQ(logs.count("levle fail"), 1u);
}

// The fail panel names what went wrong first: a crash that then falls into the water is
// still a crash, and a panel already up keeps the cause it shows.
TEST_F(MissionRules, FailPanelNamesTheFirstCauseOfTheLevel) {
  startLevel(14);
  PlayerScript& r = rules();
  Object* obstacle = game->findWithTag("Failpoint");
  ASSERT_NE(obstacle, nullptr) << "level 14 has obstacles";
  Object* water = game->findWithTag("Waterfail");
  ASSERT_NE(water, nullptr) << "and water";
  engine::Collision hit;
  hit.collider = obstacle->get<engine::Collider>();
  r.onCollisionEnter(hit);
  r.onTriggerEnter(*water->get<engine::Collider>());
  seconds(2.1);
  ASSERT_TRUE(shown("FailPannel"));
  EXPECT_EQ(object("FailPannel/FailCause").get<engine::Text>()->text, "Crashed");
  level().GameFailPanel(FailCause::EmptyTank);
  EXPECT_EQ(object("FailPannel/FailCause").get<engine::Text>()->text, "Crashed")
      << "the panel was up already";
}

TEST_F(MissionRules, FailPanelWithoutACauseNamesNone) {
  startLevel(3);
  level().GameFailPanel();
  EXPECT_TRUE(shown("FailPannel"));
  EXPECT_EQ(object("FailPannel/FailCause").get<engine::Text>()->text, "");
}

// The completion panel shows what this level paid (checkpoints and the reward, not the
// balance brought in) and how long it took: the countdown used on a truck level, the flight
// clock on an aeroplane level.
TEST_F(MissionRules, CompletionPanelShowsTheCoinsEarnedAndTheTimeTaken) {
  struct Case {
    int level;
    bool checkpoint;  // pass level 3's second checkpoint on the way
    double playSeconds;
    const char* coins;
    const char* time;
  };
  for (Case c : {Case{3, true, 65.5, "+850", "01:05"}, Case{5, false, 3.2, "+750", "00:03"},
                 Case{1, false, 20.5, "+0", "00:20"}}) {
    SCOPED_TRACE(c.level);
    restartFresh();
    store.setInt(SavedProgress::kCoins, 400);
    startLevel(c.level);
    const double started = GamePlay::airtime;  // the flight clock ran during the start panel too
    if (c.checkpoint) {
      put({300, 0.6f, 530});
      seconds(0.5);
      ASSERT_EQ(rules().counterchkpoint, 1);
    }
    seconds(c.playSeconds - (c.checkpoint ? 0.5 : 0.0) - (c.level == 1 ? started : 0.0));
    rules().DeActSlider();
    if (c.level == 3) click("NOButton");  // the rate-us question comes first there
    ASSERT_TRUE(shown("LevelCompletePanel"));
    EXPECT_EQ(object("LevelCompletePanel/CoinsEarned").get<engine::Text>()->text, c.coins);
    EXPECT_EQ(object("LevelCompletePanel/LevelTime").get<engine::Text>()->text, c.time);
  }
}

}  // namespace
}  // namespace gameplay_test
