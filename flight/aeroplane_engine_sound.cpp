#include "flight/aeroplane_engine_sound.h"

#include "flight/aeroplane_controller.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

void AeroplaneEngineSound::onStart() { plane_ = object().getInParent<AeroplaneController>(); }

void AeroplaneEngineSound::onFrame() {
  if (!plane_ || !source) return;
  const float throttle = plane_->Throttle();
  if (throttle <= 0.0f) return;
  if (!source->isPlaying()) {
    source->loop = true;
    source->play();
  }
  source->setVolume(engine::lerpUnclamped(idleVolume, fullVolume, engine::clamp01(throttle)));
}
