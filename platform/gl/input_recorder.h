#pragma once
// Writes what a player does in a window as a scenario script that replays headless to the
// same game results: the input the window queued before each frame (pointer presses, moves
// and releases of the mouse on the reference screen, keys and controller buttons by name, the
// controller's sticks and triggers), then the frame with its exact length:
//
//   pointer down 960.5 562.25
//   key "Left Shift" down
//   pad "Pad LeftX" -0.5
//   frame 0.016713
//
// Numbers are written with enough digits to read back to the same float and double.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/data/output_file.h"

namespace engine::gl {

class InputRecorder {
 public:
  /// Opens `path` for writing; ok() tells whether that worked.
  explicit InputRecorder(const std::string& path);
  bool ok() const { return out_.ok(); }
  /// Why the file cannot be written (empty while ok()).
  const std::string& error() const { return out_.error(); }

  void pointer(std::string_view step, Vec2 reference);
  /// A key or controller button going down or up, by its name (keys.h).
  void key(std::string_view name, bool down);
  /// A controller stick's or trigger's new value.
  void pad(std::string_view name, float value);
  /// One frame that took `seconds`, after the input queued for it.
  void frame(double seconds);
  void flush() { out_.flush(); }
  /// Writes the rest and closes the file; false with `error` when any of it was lost.
  bool finish(std::string& error) { return out_.finish(error); }

 private:
  OutputFile out_;
};

/// `name` as one word of a script line: as it is, or double-quoted (with `"` and `\`
/// escaped) when it is empty or holds a space, a quote or a `#`.
std::string scriptWord(std::string_view name);

}  // namespace engine::gl
