// Component storage: slots of 16-byte size classes, reused once freed, with large sizes and
// over-aligned classes on the ordinary heap; components of a class made one after another
// sit next to each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/component_pool.h"
#include "tests/platform/core/core_fixture.h"

namespace {

using engine::detail::allocateComponent;
using engine::detail::freeComponent;

// Checks the memory that components live in, first through the raw allocate and free calls, then
// through components added to objects. The raw test fills thousands of slots of one size, looks
// for overlap, frees them all and allocates again to see whether the same addresses return. The
// later tests compare the addresses of real components for closeness and alignment.
class ComponentPoolSizes : public testing::TestWithParam<size_t> {};

TEST_P(ComponentPoolSizes, SlotsAreAlignedApartAndReusedOnceFreed) {
  const size_t size = GetParam();
  constexpr int kCount = 3000;  // more than one slab of every class
  std::vector<unsigned char*> slots;
  for (int i = 0; i < kCount; ++i) {
    auto* p = static_cast<unsigned char*>(allocateComponent(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
    // Neighbouring slots get different bytes, so a write running over into the next slot shows in
    // the check below. All slots are filled before any is read.
    std::memset(p, i & 0xff, size);
    slots.push_back(p);
  }
  // No slot overlaps another: every byte still holds what its own slot was filled with.
  for (int i = 0; i < kCount; ++i)
    for (size_t b = 0; b < size; ++b)
      ASSERT_EQ(slots[i][b], static_cast<unsigned char>(i & 0xff)) << "slot " << i << " byte " << b;
  const std::set<unsigned char*> first(slots.begin(), slots.end());
  EXPECT_EQ(first.size(), slots.size());

  // Freeing takes the size as well, and it must be the size the slot was allocated with.
  for (unsigned char* p : slots) freeComponent(p, size);
  std::set<unsigned char*> again;
  for (int i = 0; i < kCount; ++i)
    again.insert(static_cast<unsigned char*>(allocateComponent(size)));
  // Larger sizes come from the ordinary heap, which need not hand back the same addresses.
  if (size <= engine::detail::kPoolLargest) {
    EXPECT_EQ(again, first) << "freed slots are reused";
  }
  for (unsigned char* p : again) freeComponent(p, size);
}

// Sizes on both sides of a class edge, such as 16 and 17, and of 512.
INSTANTIATE_TEST_SUITE_P(Sizes, ComponentPoolSizes,
                         testing::Values(1, 16, 17, 48, 200, 512, 513, 4096));

class Ticker : public engine::Component {
 public:
  void onFrame() override { ++ticks; }
  unsigned ticks = 0;
};

// Its 64-byte alignment passes to any class that holds it, beyond the 16 bytes that pool slots are
// checked for.
struct alignas(64) Wide {
  float lanes[16];
};

class WideComponent : public engine::Component {
 public:
  Wide value{};
};

class ComponentPool : public core_test::CoreTest {};

TEST_F(ComponentPool, ComponentsOfAClassMadeInTurnSitNextToEachOther) {
#if !SKYHAUL_COMPONENT_POOL
  GTEST_SKIP() << "address-sanitizer builds keep components on the ordinary heap";
#endif
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 200; ++i) tickers.push_back(&make("o" + std::to_string(i)).add<Ticker>());
  // Rounds the size up to whole 16-byte units, the distance between neighbouring slots: 200 bytes
  // would take 208.
  const auto slot = static_cast<std::ptrdiff_t>((sizeof(Ticker) + 15) / 16 * 16);
  int adjacent = 0;
  for (size_t i = 1; i < tickers.size(); ++i)
    if (reinterpret_cast<char*>(tickers[i]) - reinterpret_cast<char*>(tickers[i - 1]) == slot)
      ++adjacent;
  // 200 components make 199 pairs, so two breaks are allowed.
  EXPECT_GE(adjacent, 197) << "at most a new slab between two of them";
}

TEST_F(ComponentPool, OverAlignedComponentsKeepTheirAlignment) {
  for (int i = 0; i < 20; ++i) {
    auto& c = make("w" + std::to_string(i)).add<WideComponent>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&c) % alignof(WideComponent), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&c.value) % 64, 0u);
  }
}

}  // namespace
