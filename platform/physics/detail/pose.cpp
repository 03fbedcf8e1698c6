#include "platform/physics/detail/pose.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/detail/bullet_convert.h"

namespace engine::detail {
namespace {
Pose child(const Pose& parent, const Transform& t) {
  return {parent.transformPoint(t.localPosition()), parent.rotation * t.localRotation(),
          engine::scale(parent.scale, t.localScale())};
}
}  // namespace

namespace {
// The position of the pose below: each parent's pose applied to the local position, from
// the root down. One level below a root that is the transform's own world position.
Vec3 positionFromRoot(const Object& object) {
  const Transform& t = object.transform();
  const Object* parent = object.parent();
  if (!parent) return t.localPosition();
  if (!parent->parent()) return t.position();
  const Transform& p = parent->transform();
  return positionFromRoot(*parent) +
         p.rotation() * engine::scale(p.lossyScale(), t.localPosition());
}
}  // namespace

Pose worldPose(const Object& object) {
  // Rotation and scale compose from the root down in the transform as here: its kept ones
  // are the same numbers.
  const Transform& t = object.transform();
  return {positionFromRoot(object), t.rotation(), t.lossyScale()};
}

bool finite(const Pose& pose) {
  const Quat& q = pose.rotation;
  return finite(pose.position) && finite(pose.scale) && std::isfinite(q.x + q.y + q.z + q.w);
}

bool acceptPose(const Pose& pose, bool& refused, const Component& owner) {
  if (finite(pose)) {
    refused = false;
    return true;
  }
  if (!refused) log::error(owner.description() + ": refused a pose that is not a number");
  refused = true;
  return false;
}

Pose poseBelow(const Object& descendant, const Object& ancestor) {
  if (&descendant == &ancestor) return {Vec3{}, Quat::identity(), worldPose(ancestor).scale};
  return child(poseBelow(*descendant.parent(), ancestor), descendant.transform());
}

}  // namespace engine::detail
