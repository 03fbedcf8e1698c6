#include "platform/core/component_pool.h"

#include <array>
#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t kClasses = kPoolLargest / kPoolGranule;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  char* cursor = nullptr;  // the unused rest of the newest slab
  char* end = nullptr;
};

// Made once and never destroyed: components of static engines are freed after every static
// object of this file would have been.
std::array<SizeClass, kClasses>& classes() {
  static auto* all = new std::array<SizeClass, kClasses>();
  return *all;
}

std::size_t classOf(std::size_t size) { return (size + kPoolGranule - 1) / kPoolGranule - 1; }

}  // namespace

void* allocateComponent(std::size_t size) {
  if (size == 0 || size > kPoolLargest) return ::operator new(size == 0 ? 1 : size);
  SizeClass& c = classes()[classOf(size)];
  if (FreeSlot* slot = c.free) {
    c.free = slot->next;
    return slot;
  }
  const std::size_t slotSize = (classOf(size) + 1) * kPoolGranule;
  if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < slotSize) {
    // The slab is never given back: its slots are reused. ::operator new aligns it to 16.
    c.cursor = static_cast<char*>(::operator new(kSlab));
    c.end = c.cursor + kSlab;
  }
  void* p = c.cursor;
  c.cursor += slotSize;
  return p;
}

void freeComponent(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0 || size > kPoolLargest) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = classes()[classOf(size)];
  c.free = new (p) FreeSlot{c.free};
}

}  // namespace engine::detail
