#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

void Transform::rotate(Vec3 degrees, Space space) {
  const Quat turn = Quat::euler(degrees);
  if (space == Space::Self) {
    localRotation_ = (localRotation_ * turn).normalized();
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::translate(Vec3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

}  // namespace engine
