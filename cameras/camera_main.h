#pragma once
// The chase camera of the vehicle levels, on the camera object. It follows the active
// object tagged "Truck" from behind and above: the vehicle's heading (turned round while
// it reverses), a damped height that sinks a little when the vehicle is slow, a look at a
// point just above it, and a roll with its sideways speed. The level controller and the
// mission rules write distance, height and heightOffset (through ChaseCameraSetting); they
// are read anew every frame.

#include "flow/chase_camera_setting.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

class CameraMain : public engine::Component, public ChaseCameraSetting {
 public:
  /// The followed vehicle's object (its transform is what the camera follows).
  engine::Ref<engine::Object> playerCar;
  /// The vehicle's rigid body, source of its velocity.
  engine::Ref<engine::RigidBody> playerRigid;
  float distance = 6;          // horizontal distance behind the vehicle
  float height = 2;            // camera height above the vehicle's position
  float heightOffset = 0.75f;  // height of the look-at point above the vehicle's position
  float heightDamping = 2;     // per second
  float tiltAngle = 0;         // smoothed, clamped negated sideways speed; the roll in degrees

  /// Bound in scenes; nothing calls it and it changes nothing.
  void ChangeCamera();

  void setChaseValues(const ChaseCameraValues& values) override;

  void onStart() override;
  void onFrame() override;
  void onAfterFrame() override;
};
