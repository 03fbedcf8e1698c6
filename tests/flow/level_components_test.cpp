// The small level components on hand-made scenes: the endless road's two sections, the
// checkpoint course and its pulsing rings, the bus station's doors, the panel close action.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/bus_station_controller.h"
#include "flow/checkpoint.h"
#include "flow/checkpoint_manager.h"
#include "flow/panel_deactive.h"
#include "flow/respawn.h"
#include "platform/anim/animator.h"
#include "tests/flow/gameplay_fixture.h"
#include "tests/platform/physics/physics_scene.h"

namespace gameplay_test {
namespace {

using engine::Object;
using engine::Vec3;

// Tries the small parts of a level one at a time, mostly on objects built by hand and once on the
// real level 15. A test fills in the component's fields, tags and class-wide values, runs a frame
// so the component can start with them, then lets calls, physics or timers act and reads
// positions, active flags, door states or drag. That order matters, because start-up already
// aligns the road, hides the later rings and sets up the mission rules. The road and the bus
// station each publish themselves as a class-wide instance.
class LevelComponents : public GameplayTest {};

TEST_F(LevelComponents, RoadSectionsLeapfrogWithoutEverMovingBack) {
  Object& patch1 = game->createObject("Patch1");
  patch1.transform().setPosition({3, -1, 0});
  Object& patch2 = game->createObject("Patch2");
  // Placed well off the line, so that the move to the end of patch1 in the first frame shows: x 3,
  // y -1 and z 0 + 674.4.
  patch2.transform().setPosition({50, 50, -900});
  auto& road = game->createObject("Road").add<Respawn>();
  road.patch1 = &patch1;
  road.patch2 = &patch2;
  frames(1);
  EXPECT_EQ(Respawn::instance.get(), &road);
  EXPECT_FALSE(Respawn::patchShift);
  EXPECT_EQ(patch2.transform().position(), (Vec3{3, -1, 674.4f}))
      << "right after patch1, on its line";

  struct Step {
    bool shift;
    float z1, z2;
  };
  // Each call sets one section a length past the other, patch2 and patch1 by turns. The second
  // call moves patch1 from 0 to 674.4 + 674.4 = 1348.8, and no z ever falls.
  const Step steps[] = {
      {true, 0, 674.4f},  // the first call places patch2 where it already is
      {false, 2 * 674.4f, 674.4f},
      {true, 2 * 674.4f, 3 * 674.4f},
      {false, 4 * 674.4f, 3 * 674.4f},
  };
  for (const Step& s : steps) {
    road.ShiftPatch();
    EXPECT_EQ(Respawn::patchShift, s.shift);
    EXPECT_NEAR(patch1.transform().position().z, s.z1, 1e-3f);
    EXPECT_NEAR(patch2.transform().position().z, s.z2, 1e-3f);
    EXPECT_EQ(patch2.transform().position().x, 3.0f);
    EXPECT_EQ(patch2.transform().position().y, -1.0f);
  }
}

// Level 15's road: each shift trigger the truck crosses moves the section behind it ahead, lap
// after lap, so there is always road in front.
TEST_F(LevelComponents, EndlessRoadKeepsRoadAheadLapAfterLap) {
  startLevel(15);
  Object& patch1 = object("RoadPatch1");
  Object& patch2 = object("RoadPatch2");
  // The road ends one length past whichever section starts further ahead.
  auto roadEnd = [&] {
    return std::max(patch1.transform().position().z, patch2.transform().position().z) +
           Respawn::kPatchLength;
  };
  bool shift = false;
  for (int lap = 0; lap < 6; ++lap) {
    SCOPED_TRACE(lap);
    // Onto the lane in front of the next shift trigger, half a section into the road ahead.
    const float trigger = 337.2f + static_cast<float>(lap) * Respawn::kPatchLength;
    place(*truck(), {0, 0.6f, trigger - 3});
    // Set after place, which zeroes the velocity. At 15 a second, 0.6 s carries the truck about 9
    // units, from 3 before the trigger to 6 past it, so each lap crosses one trigger.
    truckBody().setVelocity({0, 0, 15});
    seconds(0.6);
    shift = !shift;
    EXPECT_EQ(Respawn::patchShift, shift);
    // On the first lap the truck is near 343 and the road ends at 1348.8, about 1000 ahead.
    EXPECT_GT(roadEnd(), truck()->transform().position().z + 600.0f);
    EXPECT_LT(std::min(patch1.transform().position().z, patch2.transform().position().z), trigger)
        << "the section under the truck stays";
  }
}

/// A course of three ring triggers along z, passed by a weightless ball tagged "Player".
class CheckpointCourse : public GameplayTest {
 protected:
  CheckpointCourse() {
    Object& course = game->createObject("Course");
    manager = &course.add<CheckpointManager>();
    for (int i = 0; i < 3; ++i) {
      Object& ring =
          physics_test::box(*game, "Ring" + std::to_string(i),
                            {0, 0, static_cast<float>(10 * (i + 1))}, {4, 4, 1}, "ck", true);
      ring.setParent(&course);
      ring.add<Checkpoint>();
      rings.push_back(&ring);
      // The order in this list is the order of the course, here z 10, 20 and 30; it must be filled
      // before the first frame, which leaves just the first ring showing.
      manager->checkpoints.push_back(&ring);
    }
  }
  Object& flyer(std::string tag, Vec3 from, Vec3 velocity) {
    Object& o = physics_test::ball(*game, "Flyer", from);
    o.setTag(std::move(tag));
    // Without gravity the ball keeps its line and speed, so its z is simply speed times time: 20 *
    // 0.75 = 15 lies between rings 0 and 1.
    o.get<engine::RigidBody>()->setUseGravity(false);
    o.get<engine::RigidBody>()->setVelocity(velocity);
    return o;
  }
  std::vector<bool> shownRings() const {
    std::vector<bool> out;
    for (const Object* r : rings) out.push_back(r->activeInHierarchy());
    return out;
  }
  CheckpointManager* manager = nullptr;
  std::vector<Object*> rings;
};

TEST_F(CheckpointCourse, ShowsOneRingAtATimeAndNoneAfterTheLast) {
  frames(1);
  EXPECT_EQ(shownRings(), (std::vector<bool>{true, false, false}));
  flyer("Player", {0, 0, 0}, {0, 0, 20});
  seconds(0.75);  // through ring 0 (z 10), before ring 1 (z 20)
  EXPECT_EQ(manager->currentCheckpoint, 1);
  EXPECT_EQ(shownRings(), (std::vector<bool>{false, true, false}));
  seconds(1.25);  // through rings 1 and 2
  EXPECT_EQ(manager->currentCheckpoint, 3);
  EXPECT_EQ(shownRings(), (std::vector<bool>{false, false, false}));
  manager->NextCheckpoint();  // further calls only count
  EXPECT_EQ(manager->currentCheckpoint, 4);
  EXPECT_EQ(shownRings(), (std::vector<bool>{false, false, false}));
}

TEST_F(CheckpointCourse, RingIgnoresAnythingButThePlayer) {
  frames(1);
  // The same flight as the player's reaches z 20 in one second, so it does pass through ring 0,
  // and only the tag differs.
  flyer("Truck", {0, 0, 0}, {0, 0, 20});
  seconds(1.0);
  EXPECT_EQ(manager->currentCheckpoint, 0);
  EXPECT_EQ(shownRings(), (std::vector<bool>{true, false, false}));
}

TEST_F(LevelComponents, CheckpointPulsesItsHeightOnly) {
  Object& ring = game->createObject("Ring");
  // Three different values, so a pulse written to the wrong axis or to all three would show.
  ring.transform().setLocalScale({1.5f, 2.0f, 0.5f});
  ring.add<Checkpoint>();
  auto scale = [&] { return ring.transform().localScale(); };
  seconds(0.25);
  EXPECT_NEAR(scale().y, 2.0f, 1e-4f) << "first it eases towards its own starting height";
  seconds(0.3);  // 0.55 s: aiming at 4 since 0.3 s
  EXPECT_GT(scale().y, 3.5f);
  EXPECT_LT(scale().y, 4.0f);
  seconds(0.3);  // 0.85 s: aiming at 1.4 since 0.6 s
  EXPECT_LT(scale().y, 2.0f);
  EXPECT_GT(scale().y, 1.4f);
  EXPECT_EQ(scale().x, 1.5f);
  EXPECT_EQ(scale().z, 0.5f);

  // Paused, the pulse stands still.
  game->setTimeScale(0);
  const float held = scale().y;
  seconds(1.0);
  EXPECT_EQ(scale().y, held);
}

TEST_F(LevelComponents, BusStationClosesTenSecondsAfterEachOpening) {
  // No scene builder runs here, so the level number, the kind and the tags below have to be in
  // place before the first frame starts the mission rules.
  mainmenu::currentlevel = 11;
  GamePlay::loadedLevel.kind = LevelRules::Kind::Vehicle;
  Object& holder = game->createObject("Timeline");
  holder.setTag("Timeline");
  Object& afterStop = game->createObject("AfterStop", &holder);
  game->createObject("AfterUnloading", &holder);
  Object& bus = game->createObject("Bus");
  bus.setTag("Truck");
  auto& body = bus.add<engine::RigidBody>();
  body.setUseGravity(false);
  bus.add<PlayerScript>();

  std::vector<engine::Animator*> doors;
  auto& station = game->createObject("Station").add<Bus_Station_Controller>();
  for (const char* name : {"FrontDoor", "RearDoor"}) {
    auto& door = game->createObject(name).add<engine::Animator>();
    door.states = {{"Open", {1, 0, 0}, {}, 0.5f, ""}, {"Close", {0, 0, 0}, {}, 0.5f, ""}};
    station.Doors.push_back(&door);
    doors.push_back(&door);
  }
  frames(1);
  EXPECT_FALSE(afterStop.activeSelf()) << "the mission rules hide it at their start";
  EXPECT_EQ(Bus_Station_Controller::instance.get(), &station);

  body.setDrag(PlayerScript::kLoadingDrag);  // held at the stop
  station.OpenDoor();
  EXPECT_TRUE(afterStop.activeSelf());
  EXPECT_TRUE(logs.contains("FrontDoor"));
  EXPECT_TRUE(logs.contains("RearDoor"));
  for (auto* d : doors) EXPECT_EQ(d->currentState(), "Open");
  seconds(5);
  // Openings at 0 and 5 s give closes at 10 and 15 s: the second neither cancels nor delays the
  // first.
  station.OpenDoor();  // a second opening 5 s later schedules a second close
  seconds(4.9);
  for (auto* d : doors) EXPECT_EQ(d->currentState(), "Open");
  EXPECT_EQ(body.drag(), PlayerScript::kLoadingDrag);
  seconds(0.2);  // 10.1 s after the first opening
  for (auto* d : doors) EXPECT_EQ(d->currentState(), "Close");
  EXPECT_EQ(body.drag(), Bus_Station_Controller::kReleaseDrag);

  // Doors and drag are set by hand rather than through OpenDoor, so no further close is scheduled
  // and the one at 15 s can only come from the second opening.
  for (auto* d : doors) d->play("Open");
  body.setDrag(PlayerScript::kLoadingDrag);
  seconds(4.8);  // 14.9 s
  for (auto* d : doors) EXPECT_EQ(d->currentState(), "Open");
  seconds(0.2);  // 15.1 s
  for (auto* d : doors) EXPECT_EQ(d->currentState(), "Close");
  EXPECT_EQ(body.drag(), Bus_Station_Controller::kReleaseDrag);
}

TEST_F(LevelComponents, PanelCloseHidesOnlyItsOwnObject) {
  Object& panel = game->createObject("Panel");
  Object& closer = game->createObject("CloseButton", &panel);
  auto& close = closer.add<PanelDeactive>();
  frames(1);
  close.Exit();
  // The closer's own flag is read, so hiding just the parent would not pass.
  EXPECT_FALSE(closer.activeSelf());
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace gameplay_test
