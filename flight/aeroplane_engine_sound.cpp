/*
 * Passes the flight model's throttle on as the engine sound's load and latches the first value
 * above zero, so the engine still counts as running when the throttle later returns to 0.
 */
#include "flight/aeroplane_engine_sound.h"

#include "flight/aeroplane_controller.h"
#include "platform/core/object.h"

void AeroplaneEngineSound::onStart() { plane_ = object().getInParent<AeroplaneController>(); }

bool AeroplaneEngineSound::engineRuns(float& load) {
  const AeroplaneController* plane = plane_.get();
  if (!plane) return false;
  load = plane->Throttle();
  if (load > 0.0f) started_ = true;
  return started_;
}
