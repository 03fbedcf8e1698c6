// Pickups: growth, spin, collection by the tagged collider, removal; the counter and the
// slow-motion finish.

#include "flight/pickup_sphere.h"

#include <gtest/gtest.h>

#include "flight/game_progress_tracker.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/flight/flight_fixture.h"

namespace {

using Skylane::GameProgressTracker;
using Skylane::PickupSphere;

// Moves tagged colliders into pickups and follows the collection through to the counter and its
// slow-motion finish. A contact seen during a frame makes the pickup raise the class-wide
// OnCollectEvent; the tracker counts these and starts a finish once the count reaches the total it
// took in its first frame. Pickups meant to be part of the total must therefore exist before that
// frame. Several counter tests raise the event directly, with no collider. A finish changes the
// game's time scale and physics step length, so the tests note the step first and compare it at
// the end.
class PickupTest : public flight_testing::FlightTest {
 protected:
  /// A pickup at `at` with its parts, a trigger of radius 1 and a collect sound on its parent.
  PickupSphere& pickup(engine::Vec3 at, bool withSound = true) {
    engine::Object& holder = game->createObject("Pickups");
    if (withSound) holder.add<engine::AudioSource>(engine::makeAudioClip("pickup", 0.5f));
    engine::Object& o = game->createObject("Pickup", &holder);
    o.transform().setPosition(at);
    auto& trigger = o.add<engine::SphereCollider>();
    trigger.setRadius(1);
    trigger.setTrigger(true);
    auto& p = o.add<PickupSphere>();
    p.sphere = &game->createObject("sphere", &o);
    p.ring1 = &game->createObject("ring1", &o);
    p.ring2 = &game->createObject("ring2", &o);
    return p;
  }
  /// A kinematic body with a collider tagged `tag`, at `at`.
  engine::Object& flyer(engine::Vec3 at, const char* tag = "FuelPickup") {
    // The tag belongs to the collider that does the collecting, not to the pickup.
    engine::Object& o = game->createObject("Plane");
    o.setTag(tag);
    o.transform().setPosition(at);
    // A kinematic body stays where the test puts it instead of falling.
    o.add<engine::RigidBody>().setKinematic(true);
    o.add<engine::SphereCollider>().setRadius(0.5f);
    return o;
  }
  engine::Text& label(const char* name) { return game->createObject(name).add<engine::Text>(); }
};

TEST_F(PickupTest,
       TaggedColliderCollectsOnceRaisingTheEventPlayingAndRemovingThePartsASecondLater) {
  PickupSphere& p = pickup({0, 10, 0});
  int collected = 0;
  struct Counter : engine::Component {
    int* n = nullptr;
    void count() { ++*n; }
  };
  auto& counter = game->createObject("Counter").add<Counter>();
  counter.n = &collected;
  PickupSphere::OnCollectEvent.subscribe(flight::Action::bind<&Counter::count>(counter));

  // Both start 20 above the pickup, far beyond the 1 + 0.5 at which the spheres touch, and two
  // frames pass there so that the later move is a fresh arrival.
  engine::Object& a = flyer({0, 30, 0});
  engine::Object& b = flyer({3, 30, 0});
  frames(2);
  a.transform().setPosition({0, 10, 0});  // both tagged colliders arrive in the same step
  b.transform().setPosition({0.2f, 10, 0});
  frames(2);
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(p.activated());
  EXPECT_EQ(game->use<engine::AudioMixer>().count(engine::AudioEventKind::Play, "pickup"), 1u);
  EXPECT_TRUE(p.isTweeningOut());
  // 47 frames after the contact, about 0.8 s, the parts are nearly shrunk away but still exist;
  // the next 25 frames go past the full second.
  frames(45);
  EXPECT_LT(p.transform().localScale().x, 0.05f);  // shrinking away
  EXPECT_TRUE(p.sphere);
  frames(25);
  EXPECT_TRUE(p.isDestroyed());
  // A reference to a destroyed object turns false, which is how the removal shows.
  EXPECT_FALSE(p.sphere);
  EXPECT_FALSE(p.ring1);
  EXPECT_FALSE(p.ring2);
  EXPECT_TRUE(game->find("Pickup"));  // the pickup's own object stays
  // Leaving and coming back makes a new contact, which must not count a second time.
  a.transform().setPosition({0, 30, 0});
  frames(2);
  a.transform().setPosition({0, 10, 0});
  frames(2);
  EXPECT_EQ(collected, 1);
}

TEST_F(PickupTest, UntaggedColliderLeavesThePickupForLaterAndASilentPickupIsStillCollected) {
  PickupSphere& p = pickup({0, 10, 0}, false);
  engine::Object& stranger = flyer({0, 10, 0}, "Untagged");
  frames(3);
  EXPECT_FALSE(p.activated());
  // An untagged contact did not use the pickup up, so the next, tagged flyer can still collect it.
  game->destroy(stranger);
  flyer({0, 10, 0});
  frames(3);
  EXPECT_TRUE(p.activated());
  EXPECT_EQ(game->use<engine::AudioMixer>().count(engine::AudioEventKind::Play), 0u);
}

TEST_F(PickupTest, GrowsOnScaledTimeUntilItsXReachesTheMaximumAndSpinsItsRings) {
  PickupSphere& p = pickup({0, 10, 0});
  p.maxScale = 1.5f;
  p.transform().setLocalScale({1, 3, 1});  // uneven: only x stops the growth
  // The first frame runs the pickup's start, which turns it, so the starting values are read after
  // that.
  frames(1);
  const engine::Vec3 scaleStart = p.transform().localScale();
  const engine::Quat ring1Start = p.ring1->transform().localRotation();
  frames(60);  // one second: +0.1 on each axis, 150 degrees of spin
  EXPECT_NEAR(p.transform().localScale().x, scaleStart.x + 0.1f, 1e-4f);
  EXPECT_NEAR(p.transform().localScale().y, scaleStart.y + 0.1f, 1e-4f);
  EXPECT_NEAR(engine::angleBetween(ring1Start, p.ring1->transform().localRotation()), 150.0f, 0.5f);
  // Growing from 1.1 to 1.5 at 0.1 a second takes about 240 frames; the rest show that it stays
  // there. The tolerance covers a last step past the maximum.
  frames(600);
  EXPECT_NEAR(p.transform().localScale().x, 1.5f, 0.01f);
  game->setTimeScale(0.5f);
  const float x = p.transform().localScale().x;
  PickupSphere::growingEnabled = false;
  frames(60);
  EXPECT_FLOAT_EQ(p.transform().localScale().x, x);
}

TEST_F(PickupTest, StartRotationsAreTheSameOnEveryRun) {
  auto firstRotation = [this] {
    PickupSphere& p = pickup({0, 0, 0});
    frames(1);
    return p.transform().localRotation();
  };
  const engine::Quat first = firstRotation();
  // Puts the class-wide values back to their start, so that the second pickup stands for the first
  // one of a new run.
  flight::resetFlightStage();
  const engine::Quat second = firstRotation();
  EXPECT_EQ(first, second);
  // Two pickups left unturned would also be equal, so the shared rotation must differ from none at
  // all.
  EXPECT_GT(engine::angleBetween(first, engine::Quat::identity()), 0.1f);
}

class CounterTest : public PickupTest {
 protected:
  // The tracker does its start work in the next frame, which leaves time to set its fields by hand
  // after this returns.
  GameProgressTracker& counter() {
    return game->createObject("Counter").add<GameProgressTracker>();
  }
};

TEST_F(CounterTest, FindsItsLabelsByNameCountsTheActivePickupsAndFadesInOnTheFirst) {
  pickup({0, 10, 0});
  pickup({0, 20, 0});
  PickupSphere& hidden = pickup({0, 30, 0});
  hidden.object().setActive(false);
  engine::Text& current = label("PickupsCurrent");
  engine::Text& total = label("PickupsTotal");
  auto& icon = game->createObject("PickupIcon").add<engine::Image>();
  icon.setEnabled(false);
  GameProgressTracker& c = counter();
  frames(1);
  // The inactive pickup is left out of the total.
  EXPECT_EQ(c.numPickupsTotal(), 2);
  EXPECT_EQ(total.text, "2");
  // The current count stays blank until something is collected.
  EXPECT_EQ(current.text, "");

  PickupSphere::OnCollectEvent.raise();
  EXPECT_EQ(current.text, "1");
  EXPECT_TRUE(icon.enabled());
  EXPECT_FLOAT_EQ(icon.color.a, 0.0f);
  EXPECT_FLOAT_EQ(current.color.a, 0.0f);
  // The fade takes 5 s: 150 frames are 2.5 s, so alpha is 0.5, and 310 frames are just past the
  // end.
  frames(150);
  EXPECT_NEAR(current.color.a, 0.5f, 0.02f);
  frames(160);
  EXPECT_FLOAT_EQ(current.color.a, 1.0f);
  EXPECT_FLOAT_EQ(total.color.a, 1.0f);
  EXPECT_FLOAT_EQ(icon.color.a, 1.0f);
  // One of two pickups is collected, so no finish has begun.
  EXPECT_EQ(GameProgressTracker::finishesRunning(), 0);
}

TEST_F(CounterTest, MissingLabelsAreSkippedAndTheLastPickupStartsTheSlowMotionFinish) {
  pickup({0, 10, 0});
  GameProgressTracker& c = counter();
  frames(1);
  const float step = game->clock().fixedDeltaTime();
  PickupSphere::OnCollectEvent.raise();
  EXPECT_EQ(c.numPickupsCollected(), 1);
  EXPECT_EQ(GameProgressTracker::finishesRunning(), 1);
  frames(120);  // two seconds of real time: the game slows with the tween
  const float scale = game->timeScale();
  // The scale falls as exp(-0.5 t), which after 2 s gives exp(-1), about 0.37.
  EXPECT_NEAR(scale, std::exp(-1.0f), 0.02f);
  // The step shrinks by the same factor as the time scale, so physics keeps its number of steps
  // per real second.
  EXPECT_NEAR(game->clock().fixedDeltaTime(), step * scale, 1e-6f);
  const int left = framesUntil([] { return GameProgressTracker::finishesRunning() == 0; });
  // The finish ends when the scale has fallen to 0.1: ln 10 / 0.5 is about 4.6 s. Scale and step
  // then return to their old values at once.
  EXPECT_NEAR((120 + left) / 60.0, 4.6, 0.1);  // ln 10 / 0.5
  EXPECT_FLOAT_EQ(game->timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(game->clock().fixedDeltaTime(), step);
}

TEST_F(CounterTest, NoPickupAtStartCountsZeroAndALaterOneAlreadyMeetsTheTotal) {
  GameProgressTracker& c = counter();
  engine::Text& total = label("PickupsTotal");
  c.pickupsTotalText = &total;
  frames(1);
  EXPECT_EQ(total.text, "0");
  PickupSphere& late = pickup({0, 10, 0});
  flyer({0, 10, 0});
  frames(3);
  EXPECT_TRUE(late.activated());
  // The total was fixed at 0 in the first frame, so this single collection already reaches it and
  // starts a finish.
  EXPECT_EQ(c.numPickupsCollected(), 1);
  EXPECT_EQ(GameProgressTracker::finishesRunning(), 1);
}

TEST_F(CounterTest, FrozenGameStaysFrozenThroughTheFinishWithNoPhysicsStepAndThenRuns) {
  pickup({0, 10, 0});
  counter();
  frames(1);
  const float step = game->clock().fixedDeltaTime();
  PickupSphere::OnCollectEvent.raise();
  frames(10);
  game->setTimeScale(0);  // the completion panel
  frames(10);
  // The running finish keeps the step in proportion to the time scale, and a scale of 0 makes it
  // 0.
  EXPECT_FLOAT_EQ(game->clock().fixedDeltaTime(), 0.0f);
  // The finish counts real time; on scaled time it would never end in a frozen game.
  framesUntil([] { return GameProgressTracker::finishesRunning() == 0; });
  EXPECT_FLOAT_EQ(game->timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(game->clock().fixedDeltaTime(), step);
}

TEST_F(CounterTest, FurtherCollectionsRunFinishesSideBySideAndTheLastRestoresTheStepLength) {
  // With no pickups the total is 0, so every collection starts a finish of its own.
  counter();
  frames(1);
  const float step = game->clock().fixedDeltaTime();
  PickupSphere::OnCollectEvent.raise();
  frames(60);
  // By now the first finish has cut the step to about exp(-0.5) = 0.61 of its length. The length
  // to put back is the one from before the first finish, not the one the second finds.
  PickupSphere::OnCollectEvent.raise();
  EXPECT_EQ(GameProgressTracker::finishesRunning(), 2);
  framesUntil([] { return GameProgressTracker::finishesRunning() < 2; });
  framesUntil([] { return GameProgressTracker::finishesRunning() == 0; });
  EXPECT_FLOAT_EQ(game->timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(game->clock().fixedDeltaTime(), step);
}

TEST_F(CounterTest, SceneLeftDuringTheFinishGetsItsStepLengthBack) {
  GameProgressTracker& c = counter();
  frames(1);
  const float step = game->clock().fixedDeltaTime();
  PickupSphere::OnCollectEvent.raise();
  game->setTimeScale(0);  // paused...
  frames(5);
  game->destroy(c.object());  // ...and the level restarted
  frames(1);
  EXPECT_EQ(GameProgressTracker::finishesRunning(), 0);
  // The step was 0 when the tracker was destroyed in mid-finish. Destroying it has to end the
  // finish and restore the length, or physics would stand still afterwards.
  EXPECT_FLOAT_EQ(game->clock().fixedDeltaTime(), step);
  EXPECT_FALSE(PickupSphere::OnCollectEvent.hasHandlers());
}

}  // namespace
