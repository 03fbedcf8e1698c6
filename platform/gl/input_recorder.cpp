/*
 * Turns input events and frame lengths into script lines, one per call in the order of the calls,
 * so a frame's input must be written before its frame() line.
 */
#include "platform/gl/input_recorder.h"

#include <fmt/format.h>

namespace engine::gl {

InputRecorder::InputRecorder(const std::string& path) : out_(path) {
  out_ << "# Recorded in a window; replays with: skyhaul --script FILE\n";
}

// The step goes in as it is, unlike the names below, so it has to be one plain word.
void InputRecorder::pointer(std::string_view step, Vec2 reference) {
  out_ << fmt::format("pointer {} {:.9g} {:.9g}\n", step, reference.x, reference.y);
}

void InputRecorder::key(std::string_view name, bool down) {
  out_ << "key " << scriptWord(name) << (down ? " down\n" : " up\n");
}

void InputRecorder::pad(std::string_view name, float value) {
  out_ << fmt::format("pad {} {:.9g}\n", scriptWord(name), value);
}

std::string scriptWord(std::string_view name) {
  if (!name.empty() && name.find_first_of(" \t\"#\\") == std::string_view::npos)
    return std::string(name);
  // Inside the quotes a backslash goes before each quote and backslash: the name a"b comes out as
  // "a\"b".
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

void InputRecorder::frame(double seconds) { out_ << fmt::format("frame {:.17g}\n", seconds); }

}  // namespace engine::gl
