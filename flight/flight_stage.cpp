/*
 * Puts the stage's statics back one class at a time; clearing the fuel events drops their
 * handlers, so a component enabled earlier hears nothing until it subscribes again.
 */
#include "flight/flight_stage.h"

#include "flight/aeroplane_user_control_4axis.h"
#include "flight/fuel_controller.h"
#include "flight/fuelslider.h"
#include "flight/game_progress_tracker.h"
#include "flight/pickup_sphere.h"

namespace flight {

void resetFlightStage() {
  Skylane::FuelController::resetClassValues();
  Skylane::PickupSphere::resetClassValues();
  Skylane::GameProgressTracker::resetClassValues();
  AeroplaneUserControl4Axis::throtle = false;
  Fuelslider::fuelwait = 4;
}

}  // namespace flight
