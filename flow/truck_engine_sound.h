#pragma once
// The truck's (and the bus's) engine: it runs from the start of play, idling at a standstill,
// and works harder, louder and higher, with the speed (against `topSpeed`, or the vehicle's
// own top speed when 0) and with the throttle pedal, forward or back. When it sounds, and
// when it holds or stops, is the vehicle engine sound's rule (flow/vehicle_engine_sound.h).

#include "flow/vehicle_engine_sound.h"
#include "platform/core/ref.h"
#include "platform/physics/vehicle_controller.h"

class TruckEngineSound : public VehicleEngineSound {
 public:
  TruckEngineSound() {
    idleVolume = 0.2f;
    fullVolume = 0.7f;
    idlePitch = 0.8f;
    fullPitch = 1.9f;
  }

  /// The vehicle heard; left empty, the start takes the one on this object or above it.
  engine::Ref<engine::VehicleController> vehicle;
  float topSpeed = 0.0f;     // units/s giving the full speed share; 0: the vehicle's own
  float speedShare = 0.65f;  // of the load; the throttle gives the rest

  void onStart() override;

 protected:
  bool engineRuns(float& load) override;
};
