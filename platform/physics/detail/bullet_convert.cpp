/*
 * Copies vectors and quaternions one component at a time, in x, y, z, w order; the transform
 * overload combines the other two, passing rotation before position as Bullet's constructor
 * expects.
 */
#include "platform/physics/detail/bullet_convert.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine::detail {

btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform toBullet(Vec3 position, Quat rotation) {
  return btTransform(toBullet(rotation), toBullet(position));
}
Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::detail
