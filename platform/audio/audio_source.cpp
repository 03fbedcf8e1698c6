/*
 * Simulates playback by counting time and reports each action to the mixer. The source's own clip
 * is tracked by playing_, paused_ and time_, while one-shots live in a separate list with their
 * own countdown. The control methods change this state and go through record(), which gives the
 * source its number on first use; onFrame() advances both kinds of sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace engine {

namespace {
// NaN counts as silence here, whereas setPitch() ignores it.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
}  // namespace

void AudioSource::setVolume(float v) {
  const float next = clampVolume(v);
  if (next == volume_) return;
  volume_ = next;
  publishLevel();
}

void AudioSource::setPitch(float p) {
  if (std::isnan(p)) return;
  const float next = std::clamp(p, kMinPitch, kMaxPitch);
  if (next == pitch_) return;
  pitch_ = next;
  publishLevel();
}

void AudioSource::publishLevel() {
  // A source that has never recorded anything has no voice anywhere to follow its level.
  if (id_ != 0) engine().use<AudioMixer>().setLevel(id_, AudioLevel{volume_, pitch_});
}

void AudioSource::record(AudioEventKind kind, const AudioClip* c, float v) {
  Engine& e = engine();
  AudioMixer& mixer = e.use<AudioMixer>();
  // Volume and pitch set before the first record were not published, so the level is handed over
  // along with the new number, ahead of the event itself.
  if (id_ == 0) {
    id_ = mixer.newSourceId();
    mixer.setLevel(id_, AudioLevel{volume_, pitch_});
  }
  AudioEvent event{kind,
                   c ? c->name() : std::string(),
                   object().path(),
                   v,
                   e.use<AudioListener>().volume(),
                   e.clock().realTime(),
                   kind == AudioEventKind::Play && loop};
  event.sourceId = id_;
  event.pitch = pitch_;
  mixer.record(std::move(event));
}

void AudioSource::play() {
  // Without a clip nothing starts, yet the play is still recorded, with an empty clip name.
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
  oneShots_.push_back(OneShot{oneShot, oneShot->length(), pitch_});
  record(AudioEventKind::OneShot, oneShot.get(), volume_ * clampVolume(volumeScale));
}

void AudioSource::stop() {
  // Read before the state below is cleared. A source that was neither sounding nor paused records
  // no stop, so repeated calls add no events.
  bool wasSounding = isPlaying() || paused_;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  if (wasSounding) record(AudioEventKind::Stop, clip.get(), volume_);
}

void AudioSource::pause() {
  // Only the source's own clip is held; one-shots run on, so isPlaying() may stay true after a
  // pause.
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
  return !oneShots_.empty();
}

bool AudioSource::isPlayingClip(std::string_view name) const {
  if (playing_ && !paused_ && clip && clip->name() == name) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return s.clip->name() == name; });
}

void AudioSource::onCreate() {
  if (playOnAwake && clip) play();
}

void AudioSource::onFrame() {
  float dt = engine().clock().unscaledDeltaTime();
  if (playing_ && !paused_ && clip) {
    time_ += dt * pitch_;
    if (time_ >= clip->length()) {
      if (loop && clip->length() > 0.0f) {
        // Keeps the overshoot so that a loop does not drift: with a 2 s clip, 2.1 wraps to 0.1.
        // The length test above matters because fmod by zero gives NaN.
        time_ = std::fmod(time_, clip->length());
      } else {
        // A clip that runs out by itself ends without a Stop event, unlike one ended by stop().
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  // Each one-shot counts down at its own rate: 1 s of clip started at pitch 2 is gone after 0.5 s.
  for (OneShot& s : oneShots_) s.left -= dt * s.rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.left <= 0.0f; });
}

void AudioSource::onDisable() {
  // Hidden, disabled or destroyed: the source ends, and says so, so that an output that
  // follows the record does not go on playing a loop nobody can stop any more.
  stop();
}

void AudioSource::onDestroy() {
  if (id_ != 0) engine().use<AudioMixer>().forget(id_);
}

}  // namespace engine
