/*
 * Feeds the contact tracker hand-made contact points, with no physics world behind them, and
 * checks which pairs it reports as newly touching. Each update stands for one step and gets all
 * points of that step; the tracker remembers the touching pairs from one update to the next, so
 * the order of calls matters.
 */
#include <gtest/gtest.h>

#include "platform/physics/detail/contact_tracker.h"

namespace {

using engine::detail::ContactTracker;
using engine::detail::TouchingPair;

TouchingPair point(uint64_t low, uint64_t high, float distance) {
  TouchingPair p;
  p.lowId = low;
  p.highId = high;
  p.distance = distance;
  return p;
}

// Runs one update and returns just the ids of the pairs that entered, in the order the tracker
// gave them.
std::vector<std::pair<uint64_t, uint64_t>> step(ContactTracker& tracker,
                                                std::vector<TouchingPair> points) {
  std::vector<TouchingPair> entered;
  tracker.update(points, entered);
  std::vector<std::pair<uint64_t, uint64_t>> out;
  for (const auto& e : entered) out.emplace_back(e.lowId, e.highId);
  return out;
}

using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;

TEST(PhysicsContactTracker, PairEntersOnceWhileItTouches) {
  ContactTracker t;
  EXPECT_EQ(step(t, {point(1, 2, -0.01f)}), (Pairs{{1, 2}}));
  EXPECT_EQ(step(t, {point(1, 2, -0.02f)}), Pairs{});
  EXPECT_EQ(step(t, {}), Pairs{}) << "gone";
  EXPECT_EQ(step(t, {point(1, 2, 0.0f)}), (Pairs{{1, 2}})) << "back again";
}

TEST(PhysicsContactTracker, SeveralPointsOfOnePairCountOnceAndPairsComeInIdOrder) {
  ContactTracker t;
  // The pair 1 and 3 enters in spite of a gap of 0.005: a small positive distance still counts as
  // touching.
  EXPECT_EQ(
      step(t, {point(3, 9, 0.0f), point(1, 2, -0.1f), point(1, 2, -0.3f), point(1, 3, 0.005f)}),
      (Pairs{{1, 2}, {1, 3}, {3, 9}}));
  EXPECT_EQ(t.touchingCount(), 3u);
}

TEST(PhysicsContactTracker, NearButApartDoesNotEnterYetStaysInOnceIn) {
  ContactTracker t;
  // Too far apart to enter, yet near enough for a pair that is already in to stay.
  const float apart = ContactTracker::kEnterDistance * 2;
  EXPECT_EQ(step(t, {point(1, 2, apart)}), Pairs{});
  EXPECT_EQ(step(t, {point(1, 2, 0.0f)}), (Pairs{{1, 2}}));
  EXPECT_EQ(step(t, {point(1, 2, apart)}), Pairs{})
      << "a resting contact lifting a little stays in";
  EXPECT_EQ(t.touchingCount(), 1u);
  EXPECT_EQ(step(t, {point(1, 2, 0.0f)}), Pairs{});
}

TEST(PhysicsContactTracker, NearestPointDecides) {
  ContactTracker t;
  EXPECT_EQ(step(t, {point(1, 2, 0.5f), point(1, 2, -0.001f)}), (Pairs{{1, 2}}));
  t.clear();
  EXPECT_EQ(t.touchingCount(), 0u);
  EXPECT_EQ(step(t, {point(1, 2, -0.001f)}), (Pairs{{1, 2}})) << "cleared pairs enter anew";
}

TEST(PhysicsContactTracker, ForgottenColliderEntersAnew) {
  ContactTracker t;
  EXPECT_EQ(step(t, {point(1, 2, 0.0f), point(2, 3, 0.0f), point(4, 5, 0.0f)}),
            (Pairs{{1, 2}, {2, 3}, {4, 5}}));
  // Drops each pair that has 2 on either side, as high id in (1, 2) and as low id in (2, 3). Only
  // (4, 5) is left, so it does not enter again below.
  t.forget(2);
  EXPECT_EQ(t.touchingCount(), 1u);
  EXPECT_EQ(step(t, {point(1, 2, 0.0f), point(2, 3, 0.0f), point(4, 5, 0.0f)}),
            (Pairs{{1, 2}, {2, 3}}));
}

}  // namespace
