/*
 * Keeps a growing list of events and a map of current levels keyed by source number. The two are
 * independent: clear() leaves the levels alone, and forget() leaves the events of that source in
 * the record.
 */
#include "platform/audio/audio_mixer.h"

namespace engine {

std::string_view audioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::OneShot: return "one-shot";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::UnPause: return "unpause";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "?";
}

size_t AudioMixer::count(AudioEventKind kind, std::string_view clip) const {
  size_t n = 0;
  for (const auto& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
  return n;
}

void AudioMixer::record(AudioEvent event) { events_.push_back(std::move(event)); }

void AudioMixer::clear() { events_.clear(); }

void AudioMixer::setLevel(uint64_t sourceId, AudioLevel level) { levels_[sourceId] = level; }

// The pointer stays valid while other sources are added, but not after forget() for this one.
const AudioLevel* AudioMixer::level(uint64_t sourceId) const {
  auto it = levels_.find(sourceId);
  return it == levels_.end() ? nullptr : &it->second;
}

void AudioMixer::forget(uint64_t sourceId) { levels_.erase(sourceId); }

}  // namespace engine
