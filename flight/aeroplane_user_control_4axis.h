#pragma once
// The aeroplane's input: every physics step it reads the axes "Mouse X" (roll), "Mouse Y"
// (pitch), "Horizontal" (yaw) and "Vertical" (throttle; -1 with the air brakes on), turns
// roll and pitch into angle-seeking inputs (full axis asks for maxRollAngle or
// maxPitchAngle degrees) and calls the flight model's Move. The on-screen joystick or the
// tilt inputs of the chosen control scheme write those axes; bots write them too.
//
// Take-off: in the first frame in which the throttle bar stands at 0.1 or more, once per
// level (the class-wide latch `throtle` is cleared when an input component is created),
// the rigid body of the object tagged "Player" stops being kinematic, the level controller's
// Planethrottle is set and the fuel burn starts.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/scrollbar.h"

class AeroplaneController;

class AeroplaneUserControl4Axis : public engine::Component {
 public:
  static constexpr const char* kRollAxis = "Mouse X";
  static constexpr const char* kPitchAxis = "Mouse Y";
  static constexpr const char* kYawAxis = "Horizontal";
  static constexpr const char* kThrottleAxis = "Vertical";
  /// Throttle bar value from which the aeroplane takes off.
  static constexpr float kTakeOffThrottle = 0.1f;

  /// Take-off latch shared by all instances.
  static inline bool throtle = false;

  float maxRollAngle = 80;   // degrees at full roll axis
  float maxPitchAngle = 80;  // degrees at full pitch axis
  /// Declared for the scene only.
  std::vector<engine::Ref<engine::WheelCollider>> WheelCol;
  /// The on-screen throttle bar.
  engine::Ref<engine::Scrollbar> Throttle;

  void ApplyBrakes(bool apply) { m_AirBrakes = apply; }
  bool airBrakes() const { return m_AirBrakes; }

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void takeOff();

  engine::Ref<AeroplaneController> m_Aeroplane;
  float m_Throttle = 0;
  bool m_AirBrakes = false;
  float m_Yaw = 0;
};
