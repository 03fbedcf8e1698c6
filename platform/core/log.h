#pragma once
// The debug log: one line per message. Headless runs print every line to stdout; tests
// capture the lines with LogCapture (or another LogSink). Errors are a line kind of their own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Info, Warning, Error };

struct LogLine {
  LogKind kind;
  std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogKind kind, std::string_view text);
/// Whether lines also go to stdout (on by default). Errors go to stdout prefixed "Error: ".
void setEcho(bool on);
}  // namespace log

/// Is handed every line written while it lives (sinks nest; all of them see each line).
class LogSink {
 public:
  LogSink();
  virtual ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

 private:
  friend void log::write(LogKind, std::string_view);
  virtual void take(LogKind kind, std::string_view text) = 0;
};

/// Collects every line written while it lives, in order.
class LogCapture final : public LogSink {
 public:
  LogCapture() = default;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// Texts of all lines, of every kind, in order.
  std::vector<std::string> texts() const;
  /// Whether some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// Number of lines that contain `fragment`.
  size_t count(std::string_view fragment) const;
  /// Number of error lines.
  size_t errors() const;
  void clear() { lines_.clear(); }

 private:
  void take(LogKind kind, std::string_view text) override {
    lines_.push_back({kind, std::string(text)});
  }
  std::vector<LogLine> lines_;
};

}  // namespace engine
