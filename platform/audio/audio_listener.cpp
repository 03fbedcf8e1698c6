#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

namespace detail {
float g_masterVolume = 1.0f;
}

float AudioListener::volume() { return detail::g_masterVolume; }

void AudioListener::setVolume(float volume) {
  if (std::isnan(volume)) {
    log::warning("Master volume that is not a number ignored");
    return;
  }
  detail::g_masterVolume = clamp01(volume);
}

}  // namespace engine
