#include "platform/physics/detail/pose.h"

#include "platform/core/object.h"

namespace engine::detail {
namespace {
Pose child(const Pose& parent, const Transform& t) {
  return {parent.transformPoint(t.localPosition()), parent.rotation * t.localRotation(),
          engine::scale(parent.scale, t.localScale())};
}
}  // namespace

Pose worldPose(const Object& object) {
  const Transform& t = object.transform();
  if (!object.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  return child(worldPose(*object.parent()), t);
}

Pose poseBelow(const Object& descendant, const Object& ancestor) {
  if (&descendant == &ancestor) return {Vec3{}, Quat::identity(), worldPose(ancestor).scale};
  return child(poseBelow(*descendant.parent(), ancestor), descendant.transform());
}

}  // namespace engine::detail
