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

Pose worldPose(const Object& object) {
  const Transform& t = object.transform();
  if (!object.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  return child(worldPose(*object.parent()), t);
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
