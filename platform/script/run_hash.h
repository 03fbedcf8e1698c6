#pragma once
// A fingerprint of a run, to tell whether two runs of the same scenario did the same: a
// 64-bit FNV-1a hash over
//   - the log lines, kind and text, in order;
//   - every saved value, by key: key, type and value (floats by their exact bits);
//   - every object, in creation order: its path, its own active flag and its world pose
//     (position, rotation and local scale by their exact bits).
// Equal runs give equal hashes; a hash says nothing about which of them differs.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace engine {
class Engine;
class PrefStore;
}  // namespace engine

namespace engine::script {

std::uint64_t runHash(const std::vector<LogLine>& log, const PrefStore& prefs,
                      const Engine& engine);

/// The hash as 16 lowercase hex digits.
std::string hashText(std::uint64_t hash);

}  // namespace engine::script
