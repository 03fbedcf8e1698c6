#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

namespace {
float clampVolume(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
}  // namespace

void AudioSource::setVolume(float v) { volume_ = clampVolume(v); }

void AudioSource::record(AudioEventKind kind, const AudioClip* c, float v) const {
  Engine& e = engine();
  e.use<AudioMixer>().record(AudioEvent{kind, c ? c->name() : std::string(), object().path(),
                                        v, e.use<AudioListener>().volume(),
                                        e.clock().realTime(), kind == AudioEventKind::Play && loop});
}

void AudioSource::play() {
  playing_ = clip != nullptr;
  paused_ = false;
  time_ = 0.0f;
  record(AudioEventKind::Play, clip.get(), volume_);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) {
    log::warning("AudioSource " + object().path() + ": one-shot without a clip ignored");
    return;
  }
  oneShotsLeft_.push_back(oneShot->length());
  record(AudioEventKind::OneShot, oneShot.get(), volume_ * clampVolume(volumeScale));
}

void AudioSource::stop() {
  bool wasSounding = isPlaying() || paused_;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShotsLeft_.clear();
  if (wasSounding) record(AudioEventKind::Stop, clip.get(), volume_);
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  record(AudioEventKind::Pause, clip.get(), volume_);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  record(AudioEventKind::UnPause, clip.get(), volume_);
}

bool AudioSource::isPlaying() const {
  if (playing_ && !paused_) return true;
  return !oneShotsLeft_.empty();
}

void AudioSource::onCreate() {
  if (playOnAwake && clip) play();
}

void AudioSource::onFrame() {
  float dt = engine().clock().unscaledDeltaTime();
  if (playing_ && !paused_ && clip) {
    time_ += dt;
    if (time_ >= clip->length()) {
      if (loop && clip->length() > 0.0f) {
        time_ = std::fmod(time_, clip->length());
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  for (float& left : oneShotsLeft_) left -= dt;
  std::erase_if(oneShotsLeft_, [](float left) { return left <= 0.0f; });
}

void AudioSource::onDisable() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShotsLeft_.clear();
}

}  // namespace engine
