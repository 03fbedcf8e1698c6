#pragma once
// The wheeled-vehicle controller that drives the trucks. It reads no device: the driver
// (a game component turning axes and tilt into input, a bot, a test) hands it throttle,
// steering and brake with setDriverInput, and every physics step it sets its wheels' motor
// torque, brake torque and steering from the latest input:
//   throttle  -1..1: the way the vehicle is geared to drive (forward to start with) drives;
//             the other way brakes. The vehicle changes gear only at a standstill: when
//             that pedal is pressed anew at rest, or has been held at rest for
//             reverseDelay. So holding back brakes to a stop, holds there a moment and only
//             then reverses; letting go and pressing again at rest reverses at once;
//   steering  -1..1, positive to the right: the target the steering eases towards at a rate
//             that falls with speed (steerSpeed at a standstill, highSpeedSteerSpeed at
//             maxSpeed); the lock narrows with speed the same way;
//   brake     0..1: brakes on top of what the throttle asks for.
// The wheels always roll against a little resistance, and with no throttle the engine
// brakes the driven wheels, so a vehicle let go of slows down and comes to rest. Anti-roll
// bars on each axle keep the body upright in turns. Input given between two physics steps
// is used from the next one on; it stays until the next call.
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

  float maxMotorTorque = 1500;       // per driven wheel, newton-metres
  float maxBrakeTorque = 3000;       // per wheel
  float maxSteerAngle = 30;          // degrees, at a standstill
  float highSpeedSteerAngle = 10;    // degrees at maxSpeed; in between the lock narrows evenly
  float steerSpeed = 4;              // steering input per second, at a standstill
  float highSpeedSteerSpeed = 1.2f;  // the same at maxSpeed; in between it falls evenly
  float maxSpeed = 25;               // forward, units/s
  float maxReverseSpeed = 8;         // backwards, units/s
  float antiRoll = 8000;             // newtons per full difference of suspension travel
  float idleBrake = 0;               // brake share (0..1) with no throttle input
  /// Rolling resistance: the share of each grounded wheel's load that holds it back.
  float rollingResistance = 0.02f;
  /// Engine braking with no throttle, per driven wheel, newton-metres.
  float engineBrakeTorque = 525;
  /// Seconds the pedal against the gear is held at a standstill before the gear changes.
  float reverseDelay = 0.4f;

  // What the controller did in the latest physics step.
  float throttle() const { return throttle_; }  // -1..1, negative reverses
  float brake() const { return brake_; }        // 0..1
  float steering() const { return steering_; }  // -1..1, positive to the right
  /// The way the throttle drives: 1 forward, -1 in reverse.
  int gear() const { return gear_; }
  /// Speed along the vehicle's forward axis, negative when reversing.
  float forwardSpeed() const;

  void onStart() override;
  void onPhysicsStep() override;

 private:
  void findAxles();
  /// Sets throttle_ and brake_ from the pedal, changing gear at a standstill.
  void usePedal(float input, float speed, float seconds);
  void driveAxle(const Axle& axle, float steerDegrees, bool coasting);
  void holdUpright(RigidBody& body, const Axle& axle);

  Ref<RigidBody> body_;
  DriverInput input_;
  float throttle_ = 0, brake_ = 0, steering_ = 0;
  int gear_ = 1;
  int pedal_ = 0;         // the way the pedal was pressed in the latest step, 0 for none
  float heldAtRest_ = 0;  // seconds the pedal against the gear has been held at rest
};

}  // namespace engine
