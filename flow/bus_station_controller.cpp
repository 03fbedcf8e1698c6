/*
 * Plays an open-and-close cycle on a list of animators, acting on the mission rules' cut-scene
 * holder at opening and on the tagged truck at closing.
 */
#include "flow/bus_station_controller.h"

#include "flow/player_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"

engine::Ref<Bus_Station_Controller> Bus_Station_Controller::instance;

void Bus_Station_Controller::onCreate() { instance = this; }

void Bus_Station_Controller::OpenDoor() {
  if (PlayerScript* rules = PlayerScript::instance.get())
    if (engine::Object* holder = rules->Timeline.get())
      if (engine::Object* first = holder->child(0)) first->setActive(true);
  // Scheduled outside the tests and the loop, so the truck gets its release drag even with no
  // rules or doors.
  invoke("CloseDoor", kCloseDelay);
  for (const auto& door : Doors) {
    engine::Animator* animator = door.get();
    if (!animator) continue;
    engine::log::info(animator->object().name());
    animator->play("Open");
  }
}

void Bus_Station_Controller::CloseDoor() {
  // Looked up at closing time, so it acts on the truck that carries the tag then.
  if (engine::Object* truck = engine().findWithTag("Truck"))
    if (auto* body = truck->get<engine::RigidBody>()) body->setDrag(kReleaseDrag);
  for (const auto& door : Doors)
    if (engine::Animator* animator = door.get()) animator->play("Close");
}

std::span<const engine::Method> Bus_Station_Controller::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&Bus_Station_Controller::CloseDoor>("CloseDoor")};
  return list;
}
