#pragma once
// The wheeled-vehicle controller that drives the trucks. It reads no device: the driver
// (a game component turning axes and tilt into input, a bot, a test) hands it throttle,
// steering and brake with setDriverInput, and every physics step it sets its wheels' motor
// torque, brake torque and steering from the latest input:
//   throttle  -1..1: forward drives forward; against the motion it brakes, and once the
//             vehicle has (almost) stopped it drives the other way, so holding back
//             brakes and then reverses;
//   steering  -1..1, positive to the right: the target the steering eases towards at
//             steerSpeed; the lock narrows with speed;
//   brake     0..1: brakes on top of what the throttle asks for.
// Anti-roll bars on each axle keep the body upright in turns. Input given between two
// physics steps is used from the next one on; it stays until the next call.
//
// Any other physics-layer controller (the aeroplane's, say) follows the same pattern: an
// input struct set through a call, no device or axis read in platform/physics.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class RigidBody;
class WheelCollider;

/// What the driver asks of the vehicle; values outside the ranges are clamped.
struct DriverInput {
  float throttle = 0;  // -1..1
  float steering = 0;  // -1..1, positive to the right
  float brake = 0;     // 0..1
};

class VehicleController : public Component {
 public:
  /// The input from the next physics step on. One that is not a number is refused with an
  /// error line and the previous input stays.
  void setDriverInput(DriverInput input);
  const DriverInput& driverInput() const { return input_; }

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
  void driveAxle(const Axle& axle, float steerDegrees);
  void holdUpright(RigidBody& body, const Axle& axle);

  Ref<RigidBody> body_;
  DriverInput input_;
  float throttle_ = 0, brake_ = 0, steering_ = 0;
};

}  // namespace engine
