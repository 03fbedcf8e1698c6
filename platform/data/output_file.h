#pragma once
// A file written for the player (a screenshot, a recording) with every failure caught: a
// full disk, a device that takes nothing (/dev/full), a path that cannot be made. Writes are
// buffered and the first error is kept; finish() flushes, closes and reports it, so a run
// never ends saying nothing about an output it lost.
//
//   OutputFile out(path);
//   out << "line\n";
//   std::string error;
//   if (!out.finish(error)) ...  // "cannot write shot.png: No space left on device"

#include <string>
#include <string_view>

namespace engine {

/// The exit code of a run that could not write an output file it was asked for (beside the
/// executable's 0 to 5).
inline constexpr int kExitOutputNotWritten = 6;

class OutputFile {
 public:
  /// Creates or truncates `path`; ok() tells whether that worked.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// False once anything failed (opening or a write).
  bool ok() const { return error_.empty(); }
  /// Why it failed; empty while ok().
  const std::string& error() const { return error_; }

  OutputFile& operator<<(std::string_view bytes);
  /// Writes out what is buffered (errors are kept for finish()).
  void flush();
  /// Flushes and closes the file; false with `error` when anything failed along the way.
  /// Later calls give the same answer.
  bool finish(std::string& error);

 private:
  void fail(int error);

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
};

/// Writes `bytes` as the whole of `path`; false with `error` when that fails.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
