/*
 * Follows the vehicle in two steps: onFrame refreshes the vehicle, its body and the smoothed roll,
 * and onAfterFrame places the camera from them. If no tagged vehicle is found, the last one is
 * still followed; once it or its body is gone, the camera stays where it is.
 */
#include "cameras/camera_main.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/rigid_body.h"

using engine::clamp;
using engine::lerp;
using engine::Quat;
using engine::Vec3;

namespace {
/// The yaw factor reaches 1 for any frame longer than 0.1 ms: the camera takes the wanted
/// heading every frame.
constexpr float kYawRate = 10000.0f;
/// Below this forward speed × 3 (so -1/3 units/s) the vehicle counts as reversing.
constexpr float kReverseThreshold = -1.0f;
}  // namespace

void CameraMain::ChangeCamera() {}

void CameraMain::setChaseValues(const ChaseCameraValues& values) {
  distance = values.distance;
  height = values.height;
  heightOffset = values.heightOffset;
}

void CameraMain::onStart() { engine().setTimeScale(1.0f); }

void CameraMain::onFrame() {
  engine::Object* car = engine().findWithTag("Truck");
  if (!car) return;  // playerCar keeps its value
  playerCar = car;
  engine::RigidBody* rigid = car->get<engine::RigidBody>();
  if (playerRigid.get() != rigid) playerRigid = rigid;
  if (!rigid) return;
  const float side = car->transform().inverseTransformDirection(rigid->velocity()).x;
  // The roll leans against the slide and eases in: at 60 frames a second the factor is about
  // 0.033, so a sideways speed of 6 moves tiltAngle from 0 to -0.2 in the first frame.
  tiltAngle = lerp(tiltAngle, clamp(-side, -35.0f, 35.0f), 2.0f * engine().clock().deltaTime());
}

void CameraMain::onAfterFrame() {
  engine::Object* car = playerCar.get();
  engine::RigidBody* rigid = playerRigid.get();
  if (!car || !rigid) return;
  const float dt = engine().clock().deltaTime();
  const engine::Transform& carT = car->transform();
  engine::Transform& cam = transform();

  const Vec3 velocity = rigid->velocity();
  const float fwd = carT.inverseTransformDirection(velocity).z;
  const float speed = velocity.length();

  float wantedYaw = carT.eulerAngles().y;
  const Vec3 carPos = carT.position();
  const float wantedHeight = carPos.y + height;
  float currentYaw = cam.eulerAngles().y;
  float currentHeight = cam.position().y;

  if (fwd * 3.0f < kReverseThreshold) wantedYaw += 180.0f;
  currentYaw = engine::lerpAngle(currentYaw, wantedYaw, dt * kYawRate);
  // At rest the wanted height is 1 lower; the dip shrinks with speed and is gone at 20 / 3, about
  // 6.7 units/s.
  const float dip = lerp(-1.0f, 0.0f, speed * 3.0f / 20.0f);
  currentHeight = lerp(currentHeight, wantedHeight + dip, heightDamping * dt);

  const Quat rotation = Quat::euler(0.0f, currentYaw, 0.0f);
  Vec3 position = carPos - rotation * Vec3::forward() * distance;
  position.y = currentHeight;
  cam.setPosition(position);
  cam.lookAt({carPos.x, carPos.y + heightOffset, carPos.z});
  const Vec3 e = cam.eulerAngles();
  // The roll goes on last because lookAt sets the whole rotation. tiltAngle may go beyond 10
  // degrees, but the camera shows no more than that.
  cam.setEulerAngles({e.x, e.y, clamp(tiltAngle, -10.0f, 10.0f)});
}
