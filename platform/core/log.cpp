/*
 * Hands each message to the live sinks in the order they were created, then, while the echo is on,
 * prints it to stdout as a single line. Sinks join a list when constructed and leave it when
 * destroyed; that list and the echo switch are shared by the whole program.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::vector<LogSink*>& sinks() {
  // Built on first use, so a sink or message from another file's static initialiser already finds
  // it.
  static std::vector<LogSink*> list;
  return list;
}
bool& echo() {
  static bool on = true;
  return on;
}
}  // namespace

namespace log {
void write(LogKind kind, std::string_view text) {
  // Sinks get the raw text, without prefix, even with the echo off. A take that creates or
  // destroys a sink would invalidate this loop.
  for (LogSink* sink : sinks()) sink->take(kind, text);
  if (!echo()) return;
  const char* prefix =
      kind == LogKind::Error ? "Error: " : (kind == LogKind::Warning ? "Warning: " : "");
  // One message is one line on stdout: line breaks and NULs inside it become spaces.
  std::string line(prefix);
  line.reserve(line.size() + text.size() + 1);
  for (char ch : text) line.push_back(ch == '\n' || ch == '\r' || ch == '\0' ? ' ' : ch);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Flushed per message, so lines already logged survive an abrupt end of the process.
  std::fflush(stdout);
}
void info(std::string_view text) { write(LogKind::Info, text); }
void warning(std::string_view text) { write(LogKind::Warning, text); }
void error(std::string_view text) { write(LogKind::Error, text); }
void setEcho(bool on) { echo() = on; }
}  // namespace log

LogSink::LogSink() { sinks().push_back(this); }
LogSink::~LogSink() { std::erase(sinks(), this); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}
bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }
size_t LogCapture::count(std::string_view fragment) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}
size_t LogCapture::errors() const {
  return static_cast<size_t>(std::count_if(
      lines_.begin(), lines_.end(), [](const LogLine& l) { return l.kind == LogKind::Error; }));
}

}  // namespace engine
