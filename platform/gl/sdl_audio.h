#pragma once
// Real sound for the desktop: follows what the game's audio sources do (the mixer's record
// of plays, one-shots, stops and pauses) and plays the clips through SDL audio. Clips are
// WAV files named after the clip under the sounds folder, loaded on first use and converted
// to the device's format. Voices are mixed on the game's own thread each frame and queued
// a little ahead of the device, so no callback thread touches game state.
//   - a play replaces what that source played (looping when the source loops);
//   - a one-shot sounds over it; a stop ends both; pause and unpause hold and resume;
//   - a source's own clip follows the source's volume and pitch as they are now (the
//     mixer's levels); a one-shot keeps the volume and pitch it started with;
//   - every voice is scaled by the master volume as it is now.
// Voices belong to a source by its mixer number, not its path, so the sound of a source that
// is gone can never be taken for, or outlive, a new one at the same path.
// Without a sound device the game runs silent, with one log line; a clip without a file is
// silent with one log line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
  size_t voiceCount() const { return voices_.size(); }
  /// Voices of sources that are not paused: what can be heard.
  size_t soundingVoiceCount() const;
  /// Mixes the next `frames` stereo frames of every voice into `out` (interleaved, -1..1)
  /// and moves the voices on: what update() queues for the device.
  void mix(size_t frames, std::vector<float>& out);

 private:
  struct Clip {
    std::vector<float> samples;  // mono at the device rate
  };
  struct Voice {
    std::shared_ptr<const Clip> clip;
    uint64_t source = 0;  // the source's mixer number; one-shots keep theirs too
    bool main = false;    // the source's clip (as opposed to a one-shot)
    bool loop = false, paused = false;
    float volume = 1;
    float pitch = 1;  // samples of the clip a frame of output moves on
    double at = 0;    // position in the clip, in samples
    bool ended() const { return at >= static_cast<double>(clip->samples.size()); }
  };
  std::shared_ptr<const Clip> clip(const std::string& name);
  void takeEvents();

  Engine& engine_;
  std::filesystem::path folder_;
  unsigned device_ = 0;
  int rate_ = 44100;
  size_t eventsSeen_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;
  std::vector<Voice> voices_;
  std::vector<float> mixBuffer_;
};

}  // namespace engine::gl
