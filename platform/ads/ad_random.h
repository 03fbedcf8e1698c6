#pragma once
// The simulated ad SDKs' source of chance: a small seeded generator (SplitMix64), so that a
// run with the same seed and the same calls gives the same outcomes.

#include <cstdint>

namespace engine {

class AdRandom {
 public:
  explicit AdRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  /// True with probability `p`: never for p <= 0, always for p >= 1.
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t state_;
};

}  // namespace engine
