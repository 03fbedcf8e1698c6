#pragma once
// The real gameplay scene on a test engine: simulated clock, in-memory prefs, captured log,
// input service, and every class-wide value of the menu, the level controller, the mission
// rules, the endless road, the vehicle controller, tweens, input and audio put back to its
// start before and after each test.

#include <gtest/gtest.h>

#include "cameras/touch_cam.h"
#include "flow/game_play.h"
#include "flow/player_script.h"
#include "flow/respawn.h"
#include "flow/truck_driver_input.h"
#include "menu/main_menu.h"
#include "platform/anim/tween.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "scenes/game_scenes.h"
#include "tests/support/scene_fixture.h"

namespace gameplay_test {

class GameplayTest : public testing_support::SceneTest {
 protected:
  GameplayTest() { resetAll(); }
  ~GameplayTest() override {
    game.reset();
    resetAll();
  }

  static void resetAll() { scenes::resetClassValues(); }

  /// Builds the gameplay scene on `level` with `truck` and runs its first two frames (the
  /// controller starts, then its delayed start-panel call runs).
  void openLevel(int level, int truck = 0) {
    mainmenu::currentlevel = level;
    mainmenu::currentTruck = truck;
    game->loadScene(scenes::kGameplay);
    frames(2);
    if (!GamePlay::instance) failNotStarted("the level controller");
  }
  /// Opens the level and confirms its start panel.
  void startLevel(int level, int truck = 0) {
    openLevel(level, truck);
    click("StartOK");
    frames(1);
  }

  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  GamePlay& level() { return *GamePlay::instance; }
  engine::Object* truck() { return game->findWithTag("Truck"); }
  engine::RigidBody& truckBody() { return *truck()->get<engine::RigidBody>(); }
  /// Puts the vehicle at `position` at rest.
  void place(engine::Object& vehicle, engine::Vec3 position) {
    auto* body = vehicle.get<engine::RigidBody>();
    body->setPosition(position);
    body->setVelocity({});
    body->setAngularVelocity({});
  }
};

}  // namespace gameplay_test
