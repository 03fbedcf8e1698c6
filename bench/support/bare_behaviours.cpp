/*
 * Owns raw pointers to separately allocated tickers, from construction to destruction, and drives
 * them through virtual calls in list order.
 */
#include "bench/support/bare_behaviours.h"

#include <cstdlib>

namespace bench_support {

BareBehaviours::BareBehaviours(size_t count, bool packed) {
  list_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Held until the destructor, so no later ticker can reuse the gap.
    if (!packed) spacers_.push_back(std::malloc(256));
    list_.push_back(makeBareTicker());
  }
}

BareBehaviours::~BareBehaviours() {
  // Deleting through the base pointer relies on its virtual destructor.
  for (BareBehaviour* b : list_) delete b;
  for (void* p : spacers_) std::free(p);
}

void BareBehaviours::frame() {
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) list_[i]->onFrame();
}

uint64_t BareBehaviours::ticks() const {
  uint64_t sum = 0;
  for (const BareBehaviour* b : list_) sum += bareTicks(*b);
  return sum;
}

}  // namespace bench_support
