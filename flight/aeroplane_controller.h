#pragma once
// The aeroplane's flight model. Once per physics step Move() turns four control inputs
// (roll, pitch, yaw, throttle, each -1..1, and the air brakes) into engine thrust, lift,
// drag, torque and a gentle turn of the velocity towards the nose on the rigid body of its
// object, and writes the speed and altitude read-outs. It reads no device: the input
// component on the same object (or a bot, through the same axes) calls Move.
//
// Conventions: y up, +z the nose, +x the right wing; angles in radians. PitchAngle is
// positive with the nose below the horizon, RollAngle positive with the right wing low;
// positive pitch input pushes the nose down and positive roll input rolls to the right.
// Speeds in world units per second; the speed label shows the forward speed times
// m_SpeedReadoutScale (ten by default) with two decimals, the altitude label the altitude in
// metres with two decimals, each number followed by its unit when the aeroplane names one.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/text.h"

class AeroplaneController : public engine::Component {
 public:
  // Read-outs of the latest step.
  float Altitude() const { return altitude_; }
  float Throttle() const { return throttle_; }
  bool AirBrakes() const { return airBrakes_; }
  float ForwardSpeed() const { return forwardSpeed_; }
  float EnginePower() const { return enginePower_; }
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float RollAngle() const { return rollAngle_; }
  float PitchAngle() const { return pitchAngle_; }
  float RollInput() const { return rollInput_; }
  float PitchInput() const { return pitchInput_; }
  float YawInput() const { return yawInput_; }
  float ThrottleInput() const { return throttleInput_; }
  float MaxSpeed() const { return m_MaxSpeed; }
  float AerodynamicEffect() const { return m_AerodynamicEffect; }
  void setAerodynamicEffect(float effect) { m_AerodynamicEffect = effect; }

  /// HUD read-outs (optional).
  engine::Ref<engine::Text> altitude;
  engine::Ref<engine::Text> Speed;

  // Tuning; every aeroplane may set its own.
  float m_MaxEnginePower = 40;          // thrust at full throttle, newtons
  float m_Lift = 0.002f;                // lift per (unit/s)² of forward speed
  float m_ZeroLiftSpeed = 300;          // forward speed at which lift has faded to nothing
  float m_RollEffect = 1;               // roll torque per unit roll input
  float m_PitchEffect = 1;              // pitch torque per unit pitch input
  float m_YawEffect = 0.2f;             // yaw torque per unit yaw input
  float m_BankedTurnEffect = 0.5f;      // yaw torque from banking
  float m_AerodynamicEffect = 0.02f;    // strength of the velocity-to-nose alignment
  float m_AutoTurnPitch = 0.5f;         // nose-up added while banked
  float m_AutoRollLevel = 0.2f;         // self-levelling of roll without roll input
  float m_AutoPitchLevel = 0.2f;        // self-levelling of pitch without pitch input
  float m_AirBrakesEffect = 3;          // drag multiplier with the air brakes on
  float m_ThrottleChangeSpeed = 0.3f;   // throttle change per second at full throttle input
  float m_DragIncreaseFactor = 0.001f;  // extra drag per unit/s of speed
  float m_MaxSpeed = 10;                // speed cap, units/s
  float m_SpeedReadoutScale = 10;       // what the speed label shows per unit/s of forward speed
  std::string m_SpeedUnit;              // written after the speed label's number ("" for none)
  std::string m_AltitudeUnit;           // written after the altitude label's number
  /// Declared for the scene; the start finds the wheels under the children itself.
  std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders;

  /// One physics step of the flight model with these inputs.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  /// Forces the engine to idle down until Reset.
  void Immobilize() { m_Immobilized = true; }
  void Reset() { m_Immobilized = false; }
  bool immobilized() const { return m_Immobilized; }

  float aeroFactor() const { return m_AeroFactor; }
  engine::RigidBody* rigidBody() const { return m_Rigidbody.get(); }

  void onStart() override;

 private:
  void clampInputs();
  void calculateRollAndPitchAngles();
  void autoLevel();
  void calculateForwardSpeed(engine::RigidBody& body);
  void controlThrottle(float dt);
  void calculateDrag(engine::RigidBody& body);
  void caluclateAerodynamicEffect(engine::RigidBody& body, float dt);
  void calculateLinearForces(engine::RigidBody& body);
  void calculateTorque(engine::RigidBody& body);
  void calculateAltitude();
  void capSpeed(engine::RigidBody& body);

  float altitude_ = 0, throttle_ = 0, forwardSpeed_ = 0, enginePower_ = 0;
  bool airBrakes_ = false;
  float rollAngle_ = 0, pitchAngle_ = 0;
  float rollInput_ = 0, pitchInput_ = 0, yawInput_ = 0, throttleInput_ = 0;
  float m_OriginalDrag = 0, m_OriginalAngularDrag = 0;
  float m_AeroFactor = 0;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0;
  engine::Ref<engine::RigidBody> m_Rigidbody;
};
