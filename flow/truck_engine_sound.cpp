/*
 * Blends speed and pedal into one engine load between 0 and 1, or reports no running engine when
 * there is no vehicle.
 */
#include "flow/truck_engine_sound.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/object.h"

void TruckEngineSound::onStart() {
  if (!vehicle) vehicle = object().getInParent<engine::VehicleController>();
}

bool TruckEngineSound::engineRuns(float& load) {
  const engine::VehicleController* v = vehicle.get();
  if (!v) return false;
  const float top = topSpeed > 0.0f ? topSpeed : v->maxSpeed;
  const float speed = top > 0.0f ? engine::clamp01(std::fabs(v->forwardSpeed()) / top) : 0.0f;
  const float pedal = engine::clamp01(std::fabs(v->throttle()));
  const float share = engine::clamp01(speedShare);
  // With a share of 0.6, half speed and full pedal give 0.3 + 0.4 = 0.7.
  load = share * speed + (1.0f - share) * pedal;
  return true;
}
