#include "platform/gl/input_recorder.h"

#include <fmt/format.h>

namespace engine::gl {

InputRecorder::InputRecorder(const std::string& path) : out_(path) {
  out_ << "# Recorded in a window; replays with: skyhaul --script FILE\n";
}

void InputRecorder::pointer(std::string_view step, Vec2 reference) {
  out_ << fmt::format("pointer {} {:.9g} {:.9g}\n", step, reference.x, reference.y);
}

void InputRecorder::axis(std::string_view name, float value) {
  out_ << fmt::format("axis \"{}\" {:.9g}\n", name, value);
}

void InputRecorder::back() { out_ << "back\n"; }

void InputRecorder::frame(double seconds) { out_ << fmt::format("frame {:.17g}\n", seconds); }

}  // namespace engine::gl
