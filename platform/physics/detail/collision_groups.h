#pragma once
// Broadphase groups of the physics world. A pair is considered only when each side's group
// is in the other's mask; the world's pair filter then drops pairs within one body and
// solid pairs in which nothing is dynamic.

namespace engine::detail {

inline constexpr int kGroupBody = 1 << 0;         // compounds of rigid bodies
inline constexpr int kGroupStatic = 1 << 1;       // static solid colliders
inline constexpr int kGroupTrigger = 1 << 2;      // static triggers
inline constexpr int kGroupBodyTrigger = 1 << 3;  // triggers moving with a rigid body

inline constexpr int kMaskBody = kGroupBody | kGroupStatic | kGroupTrigger | kGroupBodyTrigger;
inline constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
inline constexpr int kMaskTrigger = kGroupBody | kGroupBodyTrigger;
inline constexpr int kMaskBodyTrigger = kMaskBody;

/// What rays may hit.
inline constexpr int kRaySolid = kGroupBody | kGroupStatic;
inline constexpr int kRayAny = kRaySolid | kGroupTrigger | kGroupBodyTrigger;

/// Kinds of Bullet collision objects, in their user index.
inline constexpr int kObjectBody = 1;      // user pointer: BodyCore
inline constexpr int kObjectCollider = 2;  // user pointer: ColliderCore

}  // namespace engine::detail
