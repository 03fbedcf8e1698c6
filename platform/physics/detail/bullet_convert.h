#pragma once
// Conversions between the engine's math types and Bullet's, for the physics .cpp files.
// Both use the same numbers for the same rotation, so these are plain copies.

#include "platform/core/math.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace engine::detail {

btVector3 toBullet(Vec3 v);
btQuaternion toBullet(Quat q);
btTransform toBullet(Vec3 position, Quat rotation);
Vec3 fromBullet(const btVector3& v);
Quat fromBullet(const btQuaternion& q);
bool finite(Vec3 v);

}  // namespace engine::detail
