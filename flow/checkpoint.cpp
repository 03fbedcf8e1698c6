/*
 * Two parts share sizeTemp: a routine flips it on a timer and the frame step eases the height
 * towards it.
 */
#include "flow/checkpoint.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

void Checkpoint::onCreate() { man = object().getInParent<CheckpointManager>(); }

void Checkpoint::onStart() {
  trans = &transform();
  sizeTemp = trans->localScale().y;
  ease();
  startRoutine("ScaleChange");
}

void Checkpoint::onFrame() { ease(); }

void Checkpoint::ease() {
  if (!trans) return;
  engine::Vec3 s = trans->localScale();
  // Closes a share of the remaining gap: 0.02 s at speed 7 is 0.14, so 4 moves towards 1.4 by
  // 0.364. The cap of 1 prevents overshooting in long frames.
  s.y += (sizeTemp - s.y) * std::min(1.0f, engine().clock().deltaTime() * speed);
  trans->setLocalScale(s);
}

engine::Routine Checkpoint::ScaleChange() {
  for (;;) {
    co_await engine::WaitSeconds{delayTime};
    state = !state;
    sizeTemp = state ? maxSize : minSize;
  }
}

void Checkpoint::onTriggerEnter(engine::Collider& other) {
  const engine::Object& o = other.object();
  const engine::RigidBody* body = other.attachedRigidBody();
  // The collider may sit on an untagged part of the vehicle, so its body's tag counts too.
  const bool player = o.compareTag("Player") || (body && body->object().compareTag("Player"));
  if (!player) return;
  if (CheckpointManager* m = man.get()) m->NextCheckpoint();
  object().setActive(false);
}

std::span<const engine::Method> Checkpoint::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&Checkpoint::ScaleChange>("ScaleChange")};
  return list;
}
