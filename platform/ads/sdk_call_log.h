#pragma once
// What a simulated ad SDK was asked to do: one entry per call, with its argument and the
// moment (real and scaled engine time). Tests read it to see which calls the game made.
// The log keeps the latest `kCapacity` calls, so a long run stays bounded.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SdkCall {
  std::string name;      // the interface's method name, e.g. "loadInterstitial"
  std::string argument;  // the ad unit or placement ("" for none); never the SDK key
  double realTime = 0;
  double gameTime = 0;
};

class SdkCallLog {
 public:
  static constexpr size_t kCapacity = 4096;

  void add(std::string name, std::string argument, double realTime, double gameTime);
  const std::deque<SdkCall>& calls() const { return calls_; }
  size_t count(std::string_view name) const;
  /// The calls called `name`, in order.
  std::vector<SdkCall> named(std::string_view name) const;
  void clear() { calls_.clear(); }

 private:
  std::deque<SdkCall> calls_;
};

}  // namespace engine
