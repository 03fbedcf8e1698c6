#pragma once
// A rigid body: its object moves under gravity, forces and contacts, and its colliders
// (on its object and below, down to the next rigid body) move with it. The world writes
// the object's transform after every physics step; moving the transform by code moves the
// body there, keeping its velocity.
//
// Kinematic bodies are moved only by code: forces, torques, gravity and contacts leave
// them alone, the world takes their pose from the object before every step, and they push
// dynamic bodies out of their way. Bodies never fall asleep.
//
// Units: kilograms, world units, seconds; angular values in radians (per second).

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
class BodyCore;
}

enum class ForceMode : uint8_t {
  Force,           // newtons, integrated over the step (mass matters)
  Acceleration,    // units/s², integrated over the step (mass ignored)
  Impulse,         // newton-seconds, at once (mass matters)
  VelocityChange,  // units/s, at once (mass ignored)
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  /// Mass in kg; values of 0 or less are refused with an error line.
  float mass() const;
  void setMass(float kilograms);
  /// Each physics step scales the velocity by 1 / (1 + drag × Δt): 0 rolls on for ever,
  /// 15 stops a body within a second.
  float drag() const;
  void setDrag(float drag);
  /// The same for the angular velocity. Starts at 0.05.
  float angularDrag() const;
  void setAngularDrag(float drag);
  bool isKinematic() const;
  void setKinematic(bool kinematic);
  bool useGravity() const;
  void setUseGravity(bool use);
  /// Angular speed cap in radians per second (7 to start with).
  float maxAngularVelocity() const;
  void setMaxAngularVelocity(float radiansPerSecond);

  /// World-space linear velocity. A kinematic body reports how its code moved it.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  /// World-space angular velocity in radians per second.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 radiansPerSecond);

  /// The body's pose; setting either one moves the object at once.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);

  /// Centre of mass in the object's local space (its origin to start with).
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;

  /// Forces act in the next physics step (or at once for impulses and velocity changes);
  /// kinematic bodies ignore them. Non-finite values are refused with an error line.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  /// Velocity of the body at a world point.
  Vec3 pointVelocity(Vec3 worldPoint) const;
  /// The mass a push along `direction` at `worldPoint` meets (smaller off the centre, where
  /// the push also turns the body); 0 for a kinematic body.
  float effectiveMass(Vec3 worldPoint, Vec3 direction) const;

  /// Physics internals; not for game code.
  detail::BodyCore& core() const { return *core_; }

  void onEnable() final;
  void onDisable() final;

 private:
  bool checkFinite(Vec3 v, const char* what) const;
  bool checkNotNegative(float value, const char* what) const;
  void moved();

  std::unique_ptr<detail::BodyCore> core_;
  PhysicsWorld* world_ = nullptr;  // set while running
};

}  // namespace engine
