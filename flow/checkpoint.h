#pragma once
// A checkpoint ring of a CheckpointManager's course. While shown it pulses: its vertical
// scale eases towards a target that flips between maxSize and minSize every delayTime
// seconds of scaled time (x and z scale never change). When an object tagged "Player" enters
// its trigger volume it tells the manager to move on and hides itself.

#include <span>

#include "flow/checkpoint_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Checkpoint : public engine::Component {
 public:
  float maxSize = 4.0f;
  float minSize = 1.4f;
  float delayTime = 0.3f;
  float speed = 7.0f;
  float sizeTemp = 0.0f;  // by code
  bool state = false;
  engine::Transform* trans = nullptr;  // by code: this object's transform
  engine::Ref<CheckpointManager> man;  // by code

  engine::Routine ScaleChange();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  std::span<const engine::Method> methods() const override;

 private:
  void ease();
};
