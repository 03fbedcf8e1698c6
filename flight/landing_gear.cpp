/*
 * Polls height and vertical speed once a frame and touches the brake objects only when the gear
 * state changes.
 */
#include "flight/landing_gear.h"

#include "flight/aeroplane_controller.h"

void LandingGear::onStart() {
  m_Plane = object().get<AeroplaneController>();
  m_Rigidbody = m_Plane ? m_Plane->object().get<engine::RigidBody>() : nullptr;
}

void LandingGear::onFrame() {
  if (!m_Plane || !m_Rigidbody) return;
  const float altitude = m_Plane->Altitude();
  const float climb = m_Rigidbody->velocity().y;
  if (m_State == GearState::Lowered && altitude > raiseAtAltitude && climb > 0) {
    m_State = GearState::Raised;
    showBrakes(false);
  }
  // The sign of the climb keeps the two conditions exclusive, so even with lowerAtAltitude above
  // raiseAtAltitude the gear cannot flip twice in one frame.
  if (m_State == GearState::Raised && altitude < lowerAtAltitude && climb < 0) {
    m_State = GearState::Lowered;
    showBrakes(true);
  }
}

// The gear holds two brake objects; a list with fewer moves those it has.
void LandingGear::showBrakes(bool shown) {
  for (size_t i = 0; i < Brake.size() && i < 2; ++i)
    if (engine::Object* brake = Brake[i].get()) brake->setActive(shown);
}
