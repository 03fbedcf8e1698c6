#pragma once
// The master volume: it scales every source. Kept within 0..1; a value that is not a number
// is refused with a log line. Each engine has its own (engine().use<engine::AudioListener>()),
// starting at 1.

#include "platform/core/service.h"

namespace engine {

class AudioListener : public EngineService {
 public:
  float volume() const { return volume_; }
  void setVolume(float volume);

 private:
  float volume_ = 1.0f;
};

}  // namespace engine
