#pragma once
// The master volume, class-wide: it scales every source. Kept within 0..1; a value that is
// not a number is refused with a log line. Starts at 1.

namespace engine {

class AudioListener {
 public:
  static float volume();
  static void setVolume(float volume);
};

}  // namespace engine
