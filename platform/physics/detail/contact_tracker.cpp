#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace engine::detail {

void ContactTracker::update(std::vector<TouchingPair>& points, std::vector<TouchingPair>& entered) {
  entered.clear();
  next_.clear();
  // Nearest point of each pair first, so that the first of each run stands for the pair.
  std::sort(points.begin(), points.end(), [](const TouchingPair& a, const TouchingPair& b) {
    if (a.lowId != b.lowId) return a.lowId < b.lowId;
    if (a.highId != b.highId) return a.highId < b.highId;
    return a.distance < b.distance;
  });
  for (size_t i = 0; i < points.size(); ++i) {
    const TouchingPair& p = points[i];
    if (i > 0 && points[i - 1].lowId == p.lowId && points[i - 1].highId == p.highId) continue;
    const Key key{p.lowId, p.highId};
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    if (!was && p.distance > kEnterDistance) continue;
    next_.push_back(key);
    if (!was) entered.push_back(p);
  }
  touching_.swap(next_);  // next_ was filled in key order
}

void ContactTracker::forget(uint64_t colliderId) {
  std::erase_if(touching_,
                [&](const Key& k) { return k.low == colliderId || k.high == colliderId; });
}

}  // namespace engine::detail
