#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_listener.h"

namespace engine {

namespace {
std::vector<AudioEvent>& store() {
  static std::vector<AudioEvent> events;
  return events;
}
}  // namespace

std::string_view audioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::OneShot: return "one-shot";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::UnPause: return "unpause";
  }
  return "?";
}

const std::vector<AudioEvent>& AudioMixer::events() { return store(); }

size_t AudioMixer::count(AudioEventKind kind, std::string_view clip) {
  size_t n = 0;
  for (const auto& e : store())
    if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
  return n;
}

void AudioMixer::record(AudioEvent event) { store().push_back(std::move(event)); }

void AudioMixer::clear() { store().clear(); }

void resetAudio() {
  AudioMixer::clear();
  AudioListener::setVolume(1.0f);
}

}  // namespace engine
