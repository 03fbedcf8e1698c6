#pragma once
// The headless mixer: instead of sound it keeps a record of what the sources did, in order,
// so tests and scripts can check which clip played where and how loud. Each engine has its
// own (engine().use<engine::AudioMixer>()); a fresh one has recorded nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

/// "play", "one-shot", "stop", "pause" or "unpause".
std::string_view audioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind;
  std::string clip;    // clip name; empty when the source had none
  std::string source;  // path of the source's object ("Canvas/mainmenu")
  float volume;        // the source's volume times the one-shot scale (1 for others)
  float masterVolume;  // the master volume at that moment
  double time;         // the engine's real time
  bool loop = false;   // a play of a looping clip
};

class AudioMixer : public EngineService {
 public:
  /// Everything recorded since the last clear, oldest first.
  const std::vector<AudioEvent>& events() const { return events_; }
  /// Number of events of `kind` for the clip `clip` (any clip when empty).
  size_t count(AudioEventKind kind, std::string_view clip = {}) const;
  void record(AudioEvent event);
  void clear();

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine
