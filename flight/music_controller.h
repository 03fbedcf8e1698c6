#pragma once
// The two music sources: `menu` plays from the controller's creation (with playOnStart)
// until the menu fade-out stops it; `gameplay` is silent until StartGameplayCore plays it.
//   OnPlayClicked        fades the menu music out on the real clock (smoothstep over
//                        10 s / menuMusicFadeOutSpeed, ending at a factor of 0.01, about
//                        9.41 s at speed 1), then stops it and restores its creation volume;
//   StartGameplay        plays the gameplay music 0.5 s (scaled time) later;
//   HandleReviveRequest  fades the gameplay music out over 2 s of real time and pauses it
//                        at the volume it had when the fade began;
//   HandleRevive         stops the fades where they are and plays the gameplay music;
//   Pause / UnPause      pause the playing sources, resume the paused ones.
// A missing source is skipped everywhere.

#include <span>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/methods.h"
#include "platform/core/ref.h"

namespace Skylane {

class MusicController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> menu;
  engine::Ref<engine::AudioSource> gameplay;
  bool playOnStart = true;
  float menuMusicFadeOutSpeed = 1.0f;

  virtual void Pause();
  virtual void UnPause();

  // Bound by the scenes to their moments (the menu's play command, start of play).
  void OnPlayClicked();
  void StartGameplay();
  void HandleReviveRequest();
  void HandleRevive();

  float initMenuVolume() const { return _initMenuVolume; }

  std::span<const engine::Method> methods() const override;
  void onCreate() override;

 private:
  void StartGameplayCore();
  engine::Routine menuFadeOut();
  engine::Routine gameplayFadeOut();

  float _initMenuVolume = 0.0f;
};

}  // namespace Skylane
