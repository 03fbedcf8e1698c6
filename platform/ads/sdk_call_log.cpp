/*
 * Stores calls in a bounded queue and searches it by exact name.
 */
#include "platform/ads/sdk_call_log.h"

#include <algorithm>

namespace engine {

void SdkCallLog::add(std::string name, std::string argument, double realTime, double gameTime) {
  // Dropping the oldest first keeps the size at 4096 or less. After 5000 calls the first 904 are
  // gone, and `count` and `named` no longer see them.
  if (calls_.size() == kCapacity) calls_.pop_front();
  calls_.push_back(SdkCall{std::move(name), std::move(argument), realTime, gameTime});
}

size_t SdkCallLog::count(std::string_view name) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(),
                                           [&](const SdkCall& c) { return c.name == name; }));
}

std::vector<SdkCall> SdkCallLog::named(std::string_view name) const {
  std::vector<SdkCall> out;
  for (const SdkCall& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

}  // namespace engine
