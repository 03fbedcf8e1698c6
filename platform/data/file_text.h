#pragma once
// Reading a whole data file (settings, data files, scenario scripts) without surprises:
// nothing throws, a path is checked before it is opened, and only a regular file is read,
// so a folder, a device, a pipe or a live system file under /proc or /sys never blocks,
// never runs on without end and is named for what it is. The size the file system reports
// is not trusted: at most `maxBytes` are read, and a longer file is refused.

#include <cstdint>
#include <string>

namespace engine {

enum class FileProblem {
  None,
  Missing,     // nothing at that path (or a folder on the way is missing)
  Unreadable,  // permission, a symbolic-link loop, a path too long, an I/O error
  NotAFile,    // a folder, device, pipe, socket or live system file
  TooLarge,
};

struct FileText {
  std::string text;  // the whole file when problem is None
  FileProblem problem = FileProblem::None;
  std::string why;  // what is wrong, e.g. "it does not exist"; empty when sound
};

/// Default limit for data files.
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

FileText readFileText(const std::string& path, std::uintmax_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
