/*
 * Drives two audio sources, each fade being a routine that sets the volume once a frame from the
 * real time since it began. The menu fade scales the volume stored at creation, the gameplay fade
 * the volume it finds when it starts.
 */
#include "flight/music_controller.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace Skylane {
namespace {
constexpr float kGameplayStartDelay = 0.5f;  // scaled seconds
constexpr float kMenuCurveRate = 0.1f;       // the menu curve spans 10 s at speed 1
constexpr float kGameplayCurveRate = 0.5f;   // the gameplay curve spans 2 s
constexpr float kSilentFactor = 0.01f;

// t is clamped, so past the end the result stays at b. With a = 1 and b = 0, t = 0.5 gives 1 -
// (0.75 - 0.25) = 0.5.
float smoothstep(float a, float b, float t) {
  const float u = engine::clamp01(t);
  return a + (b - a) * (3 * u * u - 2 * u * u * u);
}
}  // namespace

std::span<const engine::Method> MusicController::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&MusicController::StartGameplayCore>("StartGameplayCore")};
  return list;
}

void MusicController::onCreate() {
  if (!menu || !enabled()) return;
  _initMenuVolume = menu->volume();
  if (playOnStart) menu->play();
}

void MusicController::Pause() {
  for (engine::AudioSource* s : {menu.get(), gameplay.get()})
    if (s && s->isPlaying()) s->pause();
}

void MusicController::UnPause() {
  for (engine::AudioSource* s : {menu.get(), gameplay.get()})
    if (s && !s->isPlaying()) s->unPause();
}

void MusicController::OnPlayClicked() { startRoutine(menuFadeOut()); }

// The target is named by string, so this text has to match the entry in methods().
void MusicController::StartGameplay() { invoke("StartGameplayCore", kGameplayStartDelay); }

void MusicController::StartGameplayCore() {
  if (gameplay && !gameplay->isPlaying()) gameplay->play();
}

void MusicController::HandleReviveRequest() {
  if (gameplay) startRoutine(gameplayFadeOut());
}

void MusicController::HandleRevive() {
  if (!gameplay) return;
  // The fades must end before playing: a gameplay fade still running would go on lowering the
  // volume and finally pause the source.
  stopAllRoutines();
  StartGameplayCore();
}

engine::Routine MusicController::menuFadeOut() {
  const engine::Clock& clock = engine().clock();
  const double tweenStartTime = clock.realTime();
  float tweenOutProgress = 1;
  do {
    const float elapsed = static_cast<float>(clock.realTime() - tweenStartTime);
    // At speed 1 the factor is 0.5 after 5 s; at speed 2 it is there after 2.5 s.
    tweenOutProgress = smoothstep(1, 0, menuMusicFadeOutSpeed * (elapsed * kMenuCurveRate));
    if (menu) menu->setVolume(tweenOutProgress * _initMenuVolume);
    co_await engine::EndOfFrame{};
  } while (tweenOutProgress > kSilentFactor);
  if (menu) {
    menu->stop();
    menu->setVolume(_initMenuVolume);
  }
}

engine::Routine MusicController::gameplayFadeOut() {
  const engine::Clock& clock = engine().clock();
  const float initVolume = gameplay ? gameplay->volume() : 0.0f;
  const double tweenStartTime = clock.realTime();
  float tweenOutProgress = 1;
  do {
    const float elapsed = static_cast<float>(clock.realTime() - tweenStartTime);
    tweenOutProgress = smoothstep(1, 0, elapsed * kGameplayCurveRate);
    if (gameplay) gameplay->setVolume(tweenOutProgress * initVolume);
    co_await engine::EndOfFrame{};
  } while (tweenOutProgress > kSilentFactor);
  // The volume goes back up only after the pause, so the restored level is not heard.
  if (gameplay) {
    gameplay->pause();
    gameplay->setVolume(initVolume);
  }
}

}  // namespace Skylane
