#pragma once
// Poses of objects as the physics world sees them: position, rotation and the scale that
// the chain of parents gives (skew from rotated, unevenly scaled parents is ignored).
// Computed top-down in one pass, so repeated reads of an unchanged chain compare equal.

#include "platform/core/math.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace engine::detail {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();

  Vec3 transformPoint(Vec3 local) const {
    return position + rotation * engine::scale(scale, local);
  }
  bool operator==(const Pose&) const = default;
};

Pose worldPose(const Object& object);
bool finite(const Pose& pose);
/// Whether `pose` may enter the physics world. A pose that is not a number is refused with
/// one error line naming `owner`; `refused` remembers that until a good pose comes back.
bool acceptPose(const Pose& pose, bool& refused, const Component& owner);
/// `descendant`'s pose in `ancestor`'s frame: rotation relative to it, position in world
/// units along its axes (the ancestor's own scale applied), scale as in the world.
Pose poseBelow(const Object& descendant, const Object& ancestor);

}  // namespace engine::detail
