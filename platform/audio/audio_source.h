#pragma once
// A sound emitter on an object. Headless: playing advances on the engine's unscaled frame
// time (a paused game keeps sounding, as with real audio) and every action is recorded by
// the AudioMixer.
//   play()            starts the source's clip from the beginning (replacing what it played);
//   playOneShot(c,v)  plays `c` once at `v` times the source's volume, over whatever plays;
//   stop()            ends the clip and every one-shot;
//   pause()/unPause() hold and continue the clip (resume() is the same as unPause()).
// isPlaying() is true while the clip (not paused) or a one-shot still has time left, or the
// clip loops. The pitch is a playback rate: at 2 a clip sounds an octave higher and ends in
// half its length; a one-shot keeps the pitch it started with.
//
// A source falls silent when its component stops running (its object hidden or destroyed,
// a scene replaced): the stop is recorded like any other, so every output that follows the
// record ends the sound too.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/listed.h"

namespace engine {

class AudioSource : public Component, public Listed<AudioSource> {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  AudioSource() = default;
  explicit AudioSource(AudioClipRef sound) : clip(std::move(sound)) {}

  AudioClipRef clip;
  bool loop = false;
  /// Starts playing the clip when the component first runs.
  bool playOnAwake = false;

  float volume() const { return volume_; }
  /// Kept within 0..1.
  void setVolume(float v);
  float pitch() const { return pitch_; }
  /// Kept within kMinPitch..kMaxPitch; a value that is not a number leaves the pitch as it is.
  void setPitch(float p);

  void play();
  /// A null clip logs a warning and plays nothing. The scale is kept within 0..1.
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();
  void resume() { unPause(); }

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// The clip named `name` sounds on this source now: as its own clip, playing and not
  /// paused, or as a one-shot with time left.
  bool isPlayingClip(std::string_view name) const;
  /// Seconds into the clip.
  float playbackTime() const { return time_; }

  void onCreate() override;
  void onFrame() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct OneShot {
    AudioClipRef clip;
    float left;  // seconds of the clip still to play
    float rate;  // the pitch it started with
  };
  void record(AudioEventKind kind, const AudioClip* c, float v);
  void publishLevel();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;  // the clip is started (paused or not)
  bool paused_ = false;
  float time_ = 0.0f;
  uint64_t id_ = 0;  // the mixer's number for this source, given at its first record
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
