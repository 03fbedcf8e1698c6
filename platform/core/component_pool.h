#pragma once
// Where components live: slabs of equal-sized slots, one size class per 16 bytes, so that
// components of one class sit next to each other in memory instead of each beside its
// object. A frame's pass over thousands of behaviours then reads memory in order, as a
// packed array would. Freed slots are reused, newest first; slabs are kept for the process.
//
// Sizes past the largest class, and every component in an address-sanitizer build (which
// must see each allocation to find use after free), go to the ordinary heap.

#include <cstddef>

namespace engine::detail {

inline constexpr std::size_t kPoolGranule = 16;
inline constexpr std::size_t kPoolLargest = 512;

/// Storage for `size` bytes, aligned to 16.
void* allocateComponent(std::size_t size);
/// Gives back storage of `size` bytes from allocateComponent.
void freeComponent(void* p, std::size_t size) noexcept;

}  // namespace engine::detail
