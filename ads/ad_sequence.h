#pragma once
// One configured advert sequence: a cyclic list of formats walked one step per accepted
// request, with one failover format. The controller owns one record per sequence; the
// defaults are those of a new record, and the configuration may start any field elsewhere.

#include <utility>
#include <vector>

#include "ads/ad_network.h"

struct AdSequence {
  /// Index into `adSequence` of the format to show on the next accepted request.
  int count = 0;
  std::vector<AdNetwork> adSequence;
  /// Tried once when the chosen format cannot show.
  AdNetwork failOver = AdNetwork::EMPTY;
  /// When set, the very first accepted request of this sequence shows nothing.
  bool skipFirst = true;
  /// Set until the first accepted request has been seen.
  bool isFirst = true;

  int Count() const { return count; }
  void Count(int value) { count = value; }
  /// Read once: returns `isFirst` and clears it.
  bool IsFirst() { return std::exchange(isFirst, false); }
};
