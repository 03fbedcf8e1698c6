#pragma once
// The aeroplane's engine drone: the looping `source` starts with the engine's first throttle
// and its volume follows the throttle, from `idleVolume` at 0 to `fullVolume` at full.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class AeroplaneController;

class AeroplaneEngineSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  float idleVolume = 0.15f;
  float fullVolume = 0.6f;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Ref<AeroplaneController> plane_;
};
