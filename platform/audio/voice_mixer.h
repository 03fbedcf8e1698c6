#pragma once
// The voices a front end plays, following what the game's audio sources do (the mixer's
// record of plays, one-shots, stops and pauses), mixed into stereo frames on the game's own
// thread. The same rules as the desktop's SDL output:
//   - a play replaces what that source played (looping when the source loops);
//   - a one-shot sounds over it; a stop ends both; pause and unpause hold and resume;
//   - a source's own clip follows the source's volume and pitch as they are now; a one-shot
//     keeps the volume and pitch it started with;
//   - every voice is scaled by the master volume as it is now;
//   - voices belong to a source by its mixer number, and go when the source is gone.
// Clips come from the loader as mono samples at the output rate (null: silent, not played).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

class VoiceMixer {
 public:
  using Samples = std::vector<float>;
  using ClipLoader = std::function<std::shared_ptr<const Samples>(const std::string& clip)>;

  /// Sound the game made before the mixer was made is not replayed.
  VoiceMixer(Engine& engine, ClipLoader loader);

  /// Takes the sources' new actions.
  void takeEvents();
  /// Mixes the next `frames` stereo frames of every voice into `out` (interleaved, -1..1)
  /// and moves the voices on.
  void mix(size_t frames, std::vector<float>& out);
  /// Drops every voice (no device to play them).
  void clear() { voices_.clear(); }

  size_t voiceCount() const { return voices_.size(); }
  /// Voices of sources that are not paused: what can be heard.
  size_t soundingVoiceCount() const;

 private:
  struct Voice {
    std::shared_ptr<const Samples> clip;
    uint64_t source = 0;
    bool main = false;  // the source's clip (as opposed to a one-shot)
    bool loop = false, paused = false;
    float volume = 1, pitch = 1;
    double at = 0;  // position in the clip, in samples
  };
  std::shared_ptr<const Samples> clip(const std::string& name);

  Engine& engine_;
  ClipLoader loader_;
  size_t eventsSeen_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const Samples>> clips_;
  std::vector<Voice> voices_;
};

}  // namespace engine
