#pragma once
// A bus station: OpenDoor (bound in the scene to the stop's trigger) shows the first cut-scene
// object of the mission rules, opens every door and, 10 s of scaled time later, closes them
// and releases the held vehicle (the rigid body of the object tagged "Truck" gets drag 0.01).
// Calling OpenDoor again schedules another close.

#include <span>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Bus_Station_Controller : public engine::Component {
 public:
  static engine::Ref<Bus_Station_Controller> instance;  // set when created; nobody reads it
  static constexpr float kCloseDelay = 10.0f;
  static constexpr float kReleaseDrag = 0.01f;

  std::vector<engine::Ref<engine::Animator>> Doors;  // each with the states "Open" and "Close"

  void OpenDoor();
  void CloseDoor();

  void onCreate() override;
  std::span<const engine::Method> methods() const override;
};
