/*
 * Connects a collider component to the physics world. world_ is set from onEnable() to
 * onDisable(): changes in that time are reported to the world, and others only update the
 * collider's own state.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/collider_core.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {
uint64_t g_nextColliderId = 1;
}

Collider::Collider(ShapeKind kind)
    : core_(std::make_unique<detail::ColliderCore>(*this)), id_(g_nextColliderId++) {
  shape_.kind = kind;
}

// Defined here because unique_ptr needs the complete ColliderCore to delete it.
Collider::~Collider() = default;

void Collider::onEnable() {
  world_ = &engine().use<PhysicsWorld>();
  world_->colliderEnabled(*this);
}

void Collider::onDisable() {
  if (world_) world_->colliderDisabled(*this);
  world_ = nullptr;
}

void Collider::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  // Passes false, unlike shapeChanged(), as the shape itself stays the same.
  if (world_) world_->colliderChanged(*this, false);
}

void Collider::setCenter(Vec3 local) {
  if (!detail::finite(local)) {
    log::error(description() + ": refused a centre that is not a number");
    return;
  }
  center_ = local;
  shapeChanged();
}

void Collider::shapeChanged() {
  // Marked even without a world, so an edit made while disabled is not lost.
  core_->shapeDirty = true;
  if (world_) world_->colliderChanged(*this, true);
}

RigidBody* Collider::attachedRigidBody() const { return core_->body; }

bool Collider::inWorld() const { return core_->placement != detail::Placement::None; }

Object& Collision::object() const { return collider->object(); }

}  // namespace engine
