/*
 * Each frame moves one smoothed load towards what engineRuns reports, then sets volume and pitch
 * from it, after early returns for no play, frozen time and a stopped engine.
 */
#include "flow/vehicle_engine_sound.h"

#include <cmath>

#include "flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

void VehicleEngineSound::silence() {
  engine::AudioSource* s = source.get();
  if (s->isPlaying() || s->isPaused()) s->stop();
  load_ = 0.0f;
}

void VehicleEngineSound::onFrame() {
  engine::AudioSource* s = source.get();
  if (!s) return;
  const GamePlay* level = GamePlay::instance.get();
  if (!level || !level->inPlay()) {
    silence();
    return;
  }
  if (engine().timeScale() <= 0.0f) {
    s->pause();  // only a playing clip is held
    return;
  }
  float target = 0.0f;
  if (!engineRuns(target)) {
    silence();
    return;
  }
  // A NaN let into load_ would persist through the stepping below.
  target = std::isnan(target) ? 0.0f : engine::clamp01(target);
  const float step = response > 0.0f ? response * engine().clock().unscaledDeltaTime() : 1.0f;
  // With response 4 and a 0.1 s frame the step is 0.4, so 0 to 1 goes 0.4, 0.8, 1.
  load_ = std::fabs(target - load_) <= step ? target : load_ + (target > load_ ? step : -step);
  if (s->isPaused()) s->unPause();
  if (!s->isPlaying()) {
    s->loop = true;
    s->play();
  }
  s->setVolume(engine::lerpUnclamped(idleVolume, fullVolume, load_));
  s->setPitch(engine::lerpUnclamped(idlePitch, fullPitch, load_));
}
