/*
 * Counts repeats of each distinct log line, and answers questions by searching the distinct texts.
 */
#include "platform/script/log_tally.h"

namespace engine::script {

LogTally::LogTally(size_t maxDistinctLines, size_t maxKeptBytes)
    : maxDistinct_(maxDistinctLines), maxBytes_(maxKeptBytes) {}

void LogTally::take(LogKind, std::string_view text) {
  ++lines_;
  if (auto it = counts_.find(text); it != counts_.end()) {
    ++it->second;
    return;
  }
  // A line already kept is counted above even past the cap. The byte test subtracts because
  // keptBytes_ never exceeds maxBytes_, so nothing can wrap.
  if (counts_.size() >= maxDistinct_ || text.size() > maxBytes_ - keptBytes_) {
    ++unkept_;
    return;
  }
  keptBytes_ += text.size();
  counts_.emplace(std::string(text), 1);
}

bool LogTally::contains(std::string_view fragment) const {
  for (const auto& [text, times] : counts_) {
    if (text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

size_t LogTally::count(std::string_view fragment) const {
  size_t found = 0;
  for (const auto& [text, times] : counts_) {
    if (text.find(fragment) != std::string::npos) found += times;
  }
  return found;
}

}  // namespace engine::script
