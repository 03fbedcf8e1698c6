#pragma once
// Which pairs of colliders touch, step after step. Each step hands over every contact
// point Bullet holds; a pair enters when its nearest point comes within kEnterDistance,
// and stays in while Bullet keeps any point for it (Bullet drops points a little beyond
// contact, which keeps resting contacts from flickering in and out).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine::detail {

class ColliderCore;

struct TouchingPair {
  uint64_t lowId = 0, highId = 0;  // collider ids, lowId < highId
  ColliderCore* low = nullptr;
  ColliderCore* high = nullptr;
  float distance = 0;  // separation of the nearest point; negative when they overlap
  Vec3 point;
  Vec3 normal;  // from `high` towards `low`
};

class ContactTracker {
 public:
  static constexpr float kEnterDistance = 0.01f;

  /// Takes this step's points (any order, several per pair) and fills `entered` with the
  /// pairs that began touching, ordered by (lowId, highId). Sorts `points` in place.
  void update(std::vector<TouchingPair>& points, std::vector<TouchingPair>& entered);
  /// Forgets every pair (a new scene).
  void clear() { touching_.clear(); }
  /// Forgets the pairs of a collider that left the world, so that coming back is an entry.
  void forget(uint64_t colliderId);
  size_t touchingCount() const { return touching_.size(); }

 private:
  struct Key {
    uint64_t low, high;
    auto operator<=>(const Key&) const = default;
  };
  std::vector<Key> touching_;  // sorted
  std::vector<Key> next_;
};

}  // namespace engine::detail
