#pragma once
// Shows and hides the aeroplane's two wheel-brake objects: climbing above raiseAtAltitude
// raises the gear (both hidden), sinking below lowerAtAltitude lowers it (both shown). The
// gear starts lowered with the objects as the scene has them; at exactly the altitude
// nothing changes.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/physics/rigid_body.h"

class AeroplaneController;

class LandingGear : public engine::Component {
 public:
  enum class GearState : int32_t { Raised = -1, Lowered = 1 };

  float raiseAtAltitude = 40;
  float lowerAtAltitude = 40;
  /// The two wheel-brake objects, shown while the gear is down.
  std::vector<engine::Ref<engine::Object>> Brake;

  GearState state() const { return m_State; }

  void onStart() override;
  void onFrame() override;

 private:
  void showBrakes(bool shown);

  GearState m_State = GearState::Lowered;
  engine::Ref<engine::RigidBody> m_Rigidbody;
  engine::Ref<AeroplaneController> m_Plane;
};
