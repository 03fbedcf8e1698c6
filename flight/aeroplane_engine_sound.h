#pragma once
// The aeroplane's engine drone: it starts with the engine's first throttle and then runs
// until the level ends, its volume and pitch following the throttle. When it sounds, and
// when it holds or stops, is the vehicle engine sound's rule (flow/vehicle_engine_sound.h).

#include "flow/vehicle_engine_sound.h"
#include "platform/core/ref.h"

class AeroplaneController;

class AeroplaneEngineSound : public VehicleEngineSound {
 public:
  AeroplaneEngineSound() {
    idleVolume = 0.15f;
    fullVolume = 0.6f;
    idlePitch = 0.9f;
    fullPitch = 1.3f;
  }

  void onStart() override;

 protected:
  bool engineRuns(float& load) override;

 private:
  engine::Ref<AeroplaneController> plane_;
  bool started_ = false;  // the throttle has been opened
};
