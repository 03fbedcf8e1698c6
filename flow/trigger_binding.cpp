/*
 * Filters trigger entries by tag before running the bound handler.
 */
#include "flow/trigger_binding.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

void TriggerBinding::onTriggerEnter(engine::Collider& other) {
  const engine::RigidBody* body = other.attachedRigidBody();
  const bool match = other.object().compareTag(tag) || (body && body->object().compareTag(tag));
  if (!match || !handler || (once && fired_)) return;
  // Set before the call, so an entry raised by the handler itself cannot run it twice under once.
  fired_ = true;
  handler();
}
