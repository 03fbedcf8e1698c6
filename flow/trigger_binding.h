#pragma once
// Binds a trigger volume to a handler of the scene: when an object tagged `tag` (the
// collider's object or the object of the rigid body it moves with) enters the volume on this
// object, the bound handler runs. Used for what calls a station's OpenDoor or the endless
// road's ShiftPatch. With `once` set it runs at most once per showing of the object.

#include <functional>
#include <string>

#include "platform/core/component.h"

class TriggerBinding : public engine::Component {
 public:
  std::string tag = "Truck";
  std::function<void()> handler;
  bool once = false;

  void onEnable() override { fired_ = false; }
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool fired_ = false;
};
