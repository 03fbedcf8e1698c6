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

#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine::gl {

class InputRecorder {
 public:
  /// Opens `path` for writing; ok() tells whether that worked.
  explicit InputRecorder(const std::string& path);
  bool ok() const { return out_.good(); }

  void pointer(std::string_view step, Vec2 reference);
  /// A key or controller button going down or up, by its name (keys.h).
  void key(std::string_view name, bool down);
  /// A controller stick's or trigger's new value.
  void pad(std::string_view name, float value);
  /// One frame that took `seconds`, after the input queued for it.
  void frame(double seconds);
  void flush() { out_.flush(); }

 private:
  std::ofstream out_;
};

/// `name` as one word of a script line: as it is, or double-quoted (with `"` and `\`
/// escaped) when it is empty or holds a space, a quote or a `#`.
std::string scriptWord(std::string_view name);

}  // namespace engine::gl
