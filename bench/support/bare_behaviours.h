#pragma once
// The least a frame of behaviours can cost on this machine: virtual onFrame() calls over
// separately allocated 48-byte objects through a vector of base pointers, nothing else. The
// objects are made in another translation unit, so every call stays a real indirect call.
// The engine's per-behaviour frame cost is measured beside it, in the same sitting.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench_support {

struct BareBehaviour {
  virtual ~BareBehaviour() = default;
  virtual void onFrame() = 0;
  void* owner = nullptr;
};

/// A behaviour that counts its frames.
BareBehaviour* makeBareTicker();
uint64_t bareTicks(const BareBehaviour& b);

/// N bare behaviours: `packed` allocates them one after another; otherwise a 256-byte
/// allocation sits between two of them, as when each behaviour sits beside the object that
/// owns it.
class BareBehaviours {
 public:
  BareBehaviours(size_t count, bool packed);
  ~BareBehaviours();
  BareBehaviours(const BareBehaviours&) = delete;
  BareBehaviours& operator=(const BareBehaviours&) = delete;

  /// One frame: onFrame() on every behaviour, in order.
  void frame();
  uint64_t ticks() const;

 private:
  std::vector<BareBehaviour*> list_;
  std::vector<void*> spacers_;
};

}  // namespace bench_support
