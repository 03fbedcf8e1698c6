/*
 * Turns the mixer's growing record of audio events into a set of voices and sums those voices into
 * stereo frames. takeEvents reads the events past eventsSeen_, then refreshes or drops voices by
 * their source's present level; mix moves each unpaused voice on and removes the ones that ended.
 * Both work on voices_, so an event is heard only in a mix that follows the takeEvents call that
 * read it.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"

namespace engine {

VoiceMixer::VoiceMixer(Engine& engine, ClipLoader loader)
    : engine_(engine), loader_(std::move(loader)) {
  eventsSeen_ = engine_.use<AudioMixer>().events().size();
}

std::shared_ptr<const VoiceMixer::Samples> VoiceMixer::clip(const std::string& name) {
  // A failed load is kept as null too, so the loader is asked once for each name and a failure is
  // not retried.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto loaded = loader_ ? loader_(name) : nullptr;
  clips_[name] = loaded;
  return loaded;
}

void VoiceMixer::takeEvents() {
  const AudioMixer& mixer = engine_.use<AudioMixer>();
  const auto& events = mixer.events();
  if (events.size() < eventsSeen_) eventsSeen_ = 0;  // the record was cleared
  for (; eventsSeen_ < events.size(); ++eventsSeen_) {
    const AudioEvent& e = events[eventsSeen_];
    auto ofSource = [&](const Voice& v) { return v.source == e.sourceId; };
    switch (e.kind) {
      case AudioEventKind::Play:
        // The old main voice goes before the new clip is looked up, so a play whose clip is null
        // still ends it; one-shots stay.
        std::erase_if(voices_, [&](const Voice& v) { return ofSource(v) && v.main; });
        if (auto c = clip(e.clip))
          voices_.push_back({c, e.sourceId, true, e.loop, false, e.volume, e.pitch, 0});
        break;
      case AudioEventKind::OneShot:
        if (auto c = clip(e.clip))
          voices_.push_back({c, e.sourceId, false, false, false, e.volume, e.pitch, 0});
        break;
      case AudioEventKind::Stop: std::erase_if(voices_, ofSource); break;
      case AudioEventKind::Pause:
      case AudioEventKind::UnPause:
        for (Voice& v : voices_)
          if (ofSource(v) && v.main) v.paused = e.kind == AudioEventKind::Pause;
        break;
    }
  }
  std::erase_if(voices_, [&](Voice& v) {
    const AudioLevel* level = mixer.level(v.source);
    if (!level) return true;
    if (v.main) {
      v.volume = level->volume;
      v.pitch = level->pitch;
    }
    return false;
  });
}

size_t VoiceMixer::soundingVoiceCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; }));
}

void VoiceMixer::mix(size_t frames, std::vector<float>& out) {
  out.assign(frames * 2, 0.0f);
  const float master = engine_.use<AudioListener>().volume();
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const Samples& s = *v.clip;
    if (s.empty()) {
      v.loop = false;  // nothing to play: the voice ends
      continue;
    }
    const double length = static_cast<double>(s.size());
    const float gain = v.volume * master;
    for (size_t f = 0; f < frames; ++f) {
      if (v.at >= length) {
        if (!v.loop) break;
        // Keeps the overshoot so a loop stays in step: with 4 samples, position 4.5 wraps to 0.5.
        v.at = std::fmod(v.at, length);
      }
      const auto i = static_cast<size_t>(v.at);
      // A loop's last sample blends into its first; otherwise the last sample is held, which keeps
      // the index in range.
      const size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
      const auto frac = static_cast<float>(v.at - static_cast<double>(i));
      const float x = (s[i] + (s[next] - s[i]) * frac) * gain;
      out[f * 2] += x;
      out[f * 2 + 1] += x;
      v.at += v.pitch;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.at >= static_cast<double>(v.clip->size());
  });
  // Clamped once all voices are summed: 0.8 and 0.7 make 1.5, which goes out as 1.
  for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

}  // namespace engine
