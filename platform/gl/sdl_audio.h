#pragma once
// Real sound for the desktop: the voices of platform/audio/voice_mixer.h (what the game's
// audio sources do: plays, one-shots, stops, pauses, levels and the master volume), mixed on
// the game's own thread each frame and queued through SDL audio a little ahead of the
// device, so no callback thread touches game state. Clips are the WAV files of the sounds
// folder, decoded by platform/audio/clip_samples.h at the device's rate on first use: the
// browser's front end mixes and decodes the same way.
// Without a sound device the game runs silent, with one log line; a clip without a file is
// silent with one log line.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class SdlAudio {
 public:
  SdlAudio(Engine& engine, std::filesystem::path soundFolder);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const { return device_ != 0; }
  /// Takes the sources' new actions and tops up the device's queue.
  void update();
  size_t voiceCount() const { return voices_.voiceCount(); }
  /// Voices of sources that are not paused: what can be heard.
  size_t soundingVoiceCount() const { return voices_.soundingVoiceCount(); }
  /// Mixes the next `frames` stereo frames of every voice into `out` (interleaved, -1..1)
  /// and moves the voices on: what update() queues for the device.
  void mix(size_t frames, std::vector<float>& out) { voices_.mix(frames, out); }

 private:
  std::filesystem::path folder_;
  int rate_ = 44100;
  VoiceMixer voices_;
  unsigned device_ = 0;
  std::vector<float> mixBuffer_;
};

}  // namespace engine::gl
