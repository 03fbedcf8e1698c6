#pragma once
// The wheeled-vehicle controller that drives the trucks. Every physics step it reads the
// input axes and sets its wheels' motor torque, brake torque and steering:
//   throttle  axis "Vertical": forward drives forward; against the motion it brakes, and
//             once the vehicle has (almost) stopped it drives the other way, so holding
//             back brakes and then reverses;
//   steering  by device tilt (Axes::tilt().x × tiltSensitivity) when steerByTilt is on,
//             else by the on-screen wheel (axis "SteeringWheel") when steerByWheel is on,
//             else by the on-screen left and right buttons (axis "Horizontal").
// Steering eases towards its target at steerSpeed, and the lock narrows with speed;
// anti-roll bars on each axle keep the body upright in turns.
//
// The two steering switches are class-wide and keep their values between scenes; both
// start off. resetSharedSettings() puts them back (test fixtures).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class RigidBody;
class WheelCollider;

class VehicleController : public Component {
 public:
  static inline bool steerByTilt = false;
  static inline bool steerByWheel = false;
  static void resetSharedSettings();

  static constexpr const char* kThrottleAxis = "Vertical";
  static constexpr const char* kButtonsAxis = "Horizontal";
  static constexpr const char* kWheelAxis = "SteeringWheel";

  struct Axle {
    Ref<WheelCollider> left;
    Ref<WheelCollider> right;
    bool steering = false;
    bool motor = true;
  };
  /// The vehicle's axles, front first. Left empty, the start finds the wheels under the
  /// object and pairs them by their position: the frontmost axle steers, all axles drive.
  std::vector<Axle> axles;

  float maxMotorTorque = 1500;   // per driven wheel, newton-metres
  float maxBrakeTorque = 3000;   // per wheel
  float maxSteerAngle = 30;      // degrees, at a standstill
  float highSpeedSteerAngle = 10;  // degrees at maxSpeed; in between the lock narrows evenly
  float steerSpeed = 3;          // steering input per second
  float maxSpeed = 25;           // forward, units/s
  float maxReverseSpeed = 8;     // backwards, units/s
  float tiltSensitivity = 2;     // tilt x giving full steering: 1 / tiltSensitivity
  float antiRoll = 8000;         // newtons per full difference of suspension travel
  float idleBrake = 0;           // brake share (0..1) with no throttle input

  // What the controller did in the latest physics step.
  float throttle() const { return throttle_; }  // -1..1, negative reverses
  float brake() const { return brake_; }        // 0..1
  float steering() const { return steering_; }  // -1..1, positive to the right
  /// Speed along the vehicle's forward axis, negative when reversing.
  float forwardSpeed() const;

  void onStart() override;
  void onPhysicsStep() override;

 private:
  void findAxles();
  float steeringTarget() const;
  void driveAxle(const Axle& axle, float steerDegrees);
  void holdUpright(RigidBody& body, const Axle& axle);

  Ref<RigidBody> body_;
  float throttle_ = 0, brake_ = 0, steering_ = 0;
};

}  // namespace engine
