#pragma once
// Surface values every collider and body shares. Bullet multiplies the two sides'
// friction, so each side carries the square root of the friction a pair should have (0.6).

namespace engine::detail {

inline constexpr float kFriction = 0.7746f;

}  // namespace engine::detail
