/*
 * Converts poses between an object's local space and the world. The setters here store local
 * values and call moved(), which marks a fresh subtree stale; reading a world value then runs
 * derive(). Point conversions walk the local values of the parent chain instead of the cached
 * world ones.
 */
#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markStale() {
  stale_ = true;
  // moved() skips a transform that is already stale, so several moves between two reads count
  // once.
  ++version_;
  // A stale child has only stale children: the walk ends there.
  for (Object* child : owner_->children())
    if (!child->transform().stale_) child->transform().markStale();
}

// Refreshes the parent first, since its cached rotation and scale are read directly and a fresh
// transform must not sit below a stale one.
void Transform::derive() const {
  const Transform* p = parent();
  if (p) {
    p->refresh();
    // The position goes through each parent's local transform in turn, from this one up,
    // as transformPoint does; rotation and scale compose from the root down.
    worldPosition_ = p->transformPoint(localPosition_);
    worldRotation_ = p->worldRotation_ * localRotation_;
    worldScale_ = scale(p->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  moved();
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // Solves world = parent * local for the local rotation.
  localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
  moved();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

// Undoes the parents from the root down. Below an unrotated root at x 10 with x scale 2, world x
// 14 becomes (14 - 10) / 2 = 2.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
  // A zero scale flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
  // infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

void Transform::rotate(Vec3 degrees, Space space) {
  const Quat turn = Quat::euler(degrees);
  if (space == Space::Self) {
    localRotation_ = (localRotation_ * turn).normalized();
    moved();
  } else {
    setRotation(turn * rotation());
  }
}

// A Self offset is rotated but not scaled, so its length counts in world units.
void Transform::translate(Vec3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

}  // namespace engine
