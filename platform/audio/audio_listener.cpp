/*
 * Limits the master volume before it is stored.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

void AudioListener::setVolume(float volume) {
  // Tested before the clamp, since ordinary comparisons with NaN are false and cannot bring it
  // into range.
  if (std::isnan(volume)) {
    log::warning("Master volume that is not a number ignored");
    return;
  }
  volume_ = clamp01(volume);
}

}  // namespace engine
