#pragma once
// What a script remembers of the log: each distinct line once, with how many times it was
// written. `expect log` and `log-count` ask about every line since the script started, and a
// long run writes the same lines over and over (a panel's line every frame), so memory grows
// with the different lines, not with the run's length.
//
// The different lines kept are capped. Past the cap a new line is counted but not kept;
// `complete()` turns false and the answers below then cover only the kept lines.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine::script {

class LogTally final : public LogSink {
 public:
  static constexpr size_t kMaxDistinctLines = 100'000;
  static constexpr size_t kMaxKeptBytes = 16u << 20;

  explicit LogTally(size_t maxDistinctLines = kMaxDistinctLines,
                    size_t maxKeptBytes = kMaxKeptBytes);

  /// Whether some kept line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// How many lines written contain `fragment`, among the kept ones.
  size_t count(std::string_view fragment) const;
  /// Every line written, kept or not.
  size_t lines() const { return lines_; }
  size_t distinctLines() const { return counts_.size(); }
  /// Lines written that were not kept, because the cap had been reached.
  size_t unkeptLines() const { return unkept_; }
  bool complete() const { return unkept_ == 0; }
  size_t maxDistinctLines() const { return maxDistinct_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void take(LogKind kind, std::string_view text) override;

  size_t maxDistinct_;
  size_t maxBytes_;
  size_t keptBytes_ = 0;
  size_t lines_ = 0;
  size_t unkept_ = 0;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> counts_;
};

}  // namespace engine::script
