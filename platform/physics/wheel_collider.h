#pragma once
// A wheel: a ray from the wheel's mount point straight down its object's -y axis finds the
// ground, a spring and damper push the rigid body up, and grip along and across the wheel
// turns motor torque, brake torque and steering into forces on the body at the contact.
// The wheel belongs to the nearest running rigid body on its object or above it.
//
// Each physics step the world first lets every wheel look for the ground, then lets each
// push, so the grip of a body's wheels is shared among the ones on the ground. The ground
// hit read here is the one of the latest physics step.
//
// The mount point is the wheel's object position plus `center` (object-local); at full
// extension the wheel's centre hangs `suspensionDistance` below it.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

struct WheelHit {
  Collider* collider = nullptr;  // the ground under the wheel
  Vec3 point;                    // where the wheel meets it
  Vec3 normal;
  Vec3 forwardDir;         // rolling direction along the ground, steering applied
  Vec3 sidewaysDir;        // to the wheel's right along the ground
  float force = 0;         // suspension force, newtons
  float sidewaysSlip = 0;  // sliding speed across the wheel, units/s (positive to the right)
};

struct SuspensionSpring {
  float spring = 35000;  // newtons per unit of compression
  float damper = 4500;   // newtons per unit/s of compression speed
  /// Rest point along the travel: 0 fully extended, 1 fully compressed.
  float targetPosition = 0.5f;
};

class WheelCollider : public Component {
 public:
  // Settings.
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  Vec3 center;
  SuspensionSpring suspensionSpring;
  float mass = 20;  // kg, for the wheel's spin in the air
  /// Height above the contact at which grip forces act; raising it towards the centre of
  /// mass makes a vehicle lean less in turns.
  float forceAppPointDistance = 0;
  /// Grip along and across the wheel, as friction coefficients.
  float forwardFriction = 1;
  float sidewaysFriction = 1;

  // Controls, read every physics step.
  float motorTorque = 0;  // newton-metres; negative drives backwards
  float brakeTorque = 0;  // newton-metres, 0 or more
  float steerAngle = 0;   // degrees about the wheel's up axis, positive to the right

  // Results of the latest physics step.
  bool isGrounded() const { return grounded_; }
  /// The ground hit; false (and an empty hit) when the wheel touches nothing.
  bool getGroundHit(WheelHit& hit) const;
  /// Wheel speed in revolutions per minute.
  float rpm() const;
  /// Suspension compression: 0 fully extended (or in the air) to 1 fully compressed.
  float compression() const;
  /// Where the wheel is drawn: its centre and its turn, steering and spin included.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  RigidBody* attachedRigidBody() const { return body_.get(); }

  // Called by the physics world in every step.
  void senseGround(PhysicsWorld& world);
  void applyForces(float seconds, int groundedWheelsOfBody);

  void onEnable() final;
  void onDisable() final;

 private:
  bool settingsValid();
  void spinInAir(float seconds);
  void applyGrip(RigidBody& body, RigidBody* ground, float seconds, int sharing,
                 Vec3 contactVelocity);

  PhysicsWorld* world_ = nullptr;  // set while running
  Ref<RigidBody> body_;
  Ref<RigidBody> groundBody_;
  Ref<Collider> ground_;
  WheelHit hit_;
  float length_ = 0;           // suspension length this step: mount to wheel centre
  float angularVelocity_ = 0;  // radians per second
  float spinDegrees_ = 0;
  bool grounded_ = false;
  bool warned_ = false;
};

}  // namespace engine
