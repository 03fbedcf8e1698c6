// The bare behaviour itself, apart from the loop that calls it, so that the loop sees only
// the base class and makes a real indirect call per object.

#include "bench/support/bare_behaviours.h"

namespace bench_support {
namespace {

struct BareTicker final : BareBehaviour {
  void onFrame() override { ++ticks; }
  unsigned ticks = 0;
  char pad[24] = {};  // 48 bytes in all, like a small engine component
};

}  // namespace

BareBehaviour* makeBareTicker() { return new BareTicker(); }

uint64_t bareTicks(const BareBehaviour& b) { return static_cast<const BareTicker&>(b).ticks; }

}  // namespace bench_support
