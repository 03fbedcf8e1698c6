#pragma once
// The headless mixer: instead of sound it keeps a record of what the sources did, in order,
// so tests and scripts can check which clip played where and how loud. Each engine has its
// own (engine().use<engine::AudioMixer>()); a fresh one has recorded nothing.
//
// Beside the record it keeps each source's level as it is now (volume and pitch), so an
// output that follows the record (the desktop's SDL audio) also follows a source whose
// volume or pitch changes while it plays, without one record entry a frame. Sources are
// told apart by a number the mixer gives them: paths need not be unique, and a source of a
// new scene may sit at the path of one that is gone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/service.h"

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

/// "play", "one-shot", "stop", "pause" or "unpause".
std::string_view audioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind;
  std::string clip;       // clip name; empty when the source had none
  std::string source;     // path of the source's object ("Canvas/mainmenu")
  float volume;           // the source's volume times the one-shot scale (1 for others)
  float masterVolume;     // the master volume at that moment
  double time;            // the engine's real time
  bool loop = false;      // a play of a looping clip
  uint64_t sourceId = 0;  // the source's number (AudioMixer::newSourceId)
  float pitch = 1;        // the source's pitch at that moment
};

/// How loud and at what pitch a source sounds now.
struct AudioLevel {
  float volume = 1;
  float pitch = 1;
};

class AudioMixer : public EngineService {
 public:
  /// Everything recorded since the last clear, oldest first.
  const std::vector<AudioEvent>& events() const { return events_; }
  /// Number of events of `kind` for the clip `clip` (any clip when empty).
  size_t count(AudioEventKind kind, std::string_view clip = {}) const;
  void record(AudioEvent event);
  /// Empties the record; the sources' levels stay.
  void clear();

  /// A number for a new source, never given twice by this mixer (0 is never given).
  uint64_t newSourceId() { return ++lastSourceId_; }
  /// The source's level from now on.
  void setLevel(uint64_t sourceId, AudioLevel level);
  /// The source's level now; nullptr for a source that is gone or never set one.
  const AudioLevel* level(uint64_t sourceId) const;
  /// Forgets a source that is gone.
  void forget(uint64_t sourceId);

 private:
  std::vector<AudioEvent> events_;
  std::unordered_map<uint64_t, AudioLevel> levels_;
  uint64_t lastSourceId_ = 0;
};

}  // namespace engine
