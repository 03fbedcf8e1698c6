#pragma once
// A sound emitter on an object. Headless: playing advances on the engine's unscaled frame
// time (a paused game keeps sounding, as with real audio) and every action is recorded by
// the AudioMixer.
//   play()            starts the source's clip from the beginning (replacing what it played);
//   playOneShot(c,v)  plays `c` once at `v` times the source's volume, over whatever plays;
//   stop()            ends the clip and every one-shot;
//   pause()/unPause() hold and continue the clip (resume() is the same as unPause()).
// isPlaying() is true while the clip (not paused) or a one-shot still has time left, or the
// clip loops. A source stops when its component stops running.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipRef sound) : clip(std::move(sound)) {}

  AudioClipRef clip;
  bool loop = false;
  /// Starts playing the clip when the component first runs.
  bool playOnAwake = false;

  float volume() const { return volume_; }
  /// Kept within 0..1.
  void setVolume(float v);

  void play();
  /// A null clip logs a warning and plays nothing. The scale is kept within 0..1.
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();
  void resume() { unPause(); }

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the clip.
  float playbackTime() const { return time_; }

  void onCreate() override;
  void onFrame() override;
  void onDisable() override;

 private:
  void record(AudioEventKind kind, const AudioClip* c, float v) const;

  float volume_ = 1.0f;
  bool playing_ = false;  // the clip is started (paused or not)
  bool paused_ = false;
  float time_ = 0.0f;
  std::vector<float> oneShotsLeft_;  // seconds left of each sounding one-shot
};

}  // namespace engine
