/*
 * Flies a rigid body from stick, throttle and air brake inputs. Move is one step of the flight
 * model, and its helpers hand results on through members, so their order matters: the angles feed
 * the auto-levelling, the forward speed feeds drag, lift and torque, and the aero factor must be
 * set before the last two use it. The speed and altitude texts are refreshed on the way when they
 * are set. Without a body Move does nothing.
 */
#include "flight/aeroplane_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"

namespace {
using engine::Vec3;

constexpr float kFreeRollTorque = 0.18f;  // motor torque that lets the wheels roll freely
constexpr float kAltitudeRayDrop = 10;    // the altitude ray starts this far below the plane
constexpr float kAltitudeRayLength = 100000;

void wheelsUnder(engine::Object& o, std::vector<engine::WheelCollider*>& out) {
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<engine::WheelCollider*>(c.get())) out.push_back(w);
  for (engine::Object* child : o.children()) wheelsUnder(*child, out);
}
}  // namespace

void AeroplaneController::onStart() {
  m_Rigidbody = object().get<engine::RigidBody>();
  if (m_Rigidbody) {
    // Saved before the first Move, because calculateDrag overwrites the body's own values and
    // needs these as its base.
    m_OriginalDrag = m_Rigidbody->drag();
    m_OriginalAngularDrag = m_Rigidbody->angularDrag();
  }
  std::vector<engine::WheelCollider*> wheels;
  // The search starts at the children, so a wheel collider on the aeroplane object itself keeps
  // its torque.
  for (engine::Object* child : object().children()) wheelsUnder(*child, wheels);
  for (engine::WheelCollider* w : wheels) w->motorTorque = kFreeRollTorque;
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput,
                               float throttleInput, bool airBrakes) {
  engine::RigidBody* body = m_Rigidbody.get();
  if (!body) return;
  const float dt = engine().clock().deltaTime();
  rollInput_ = rollInput;
  pitchInput_ = pitchInput;
  yawInput_ = yawInput;
  throttleInput_ = throttleInput;
  airBrakes_ = airBrakes;
  clampInputs();
  calculateRollAndPitchAngles();
  autoLevel();
  calculateForwardSpeed(*body);
  controlThrottle(dt);
  calculateDrag(*body);
  caluclateAerodynamicEffect(*body, dt);
  calculateLinearForces(*body);
  calculateTorque(*body);
  calculateAltitude();
  capSpeed(*body);
}

// Runs before autoLevel, so the limits apply to the caller's inputs and not to the corrections
// autoLevel puts in their place.
void AeroplaneController::clampInputs() {
  rollInput_ = engine::clamp(rollInput_, -1, 1);
  pitchInput_ = engine::clamp(pitchInput_, -1, 1);
  yawInput_ = engine::clamp(yawInput_, -1, 1);
  throttleInput_ = engine::clamp(throttleInput_, -1, 1);
}

// Views the level heading and its level right-hand direction from the aeroplane's own axes, which
// gives both angles in radians. With the nose 30 degrees up, the level heading lies below the
// nose, so the pitch angle is negative, about -0.52; with the right wing down the roll angle is
// positive.
void AeroplaneController::calculateRollAndPitchAngles() {
  const engine::Transform& t = transform();
  Vec3 flatForward = t.forward();
  flatForward.y = 0;
  if (!(flatForward.lengthSquared() > 0)) return;  // nose straight up or down: keep the angles
  flatForward = flatForward.normalized();
  const Vec3 localFlatForward = t.inverseTransformDirection(flatForward);
  pitchAngle_ = std::atan2(localFlatForward.y, localFlatForward.z);
  const Vec3 flatRight = cross(Vec3::up(), flatForward);
  const Vec3 localFlatRight = t.inverseTransformDirection(flatRight);
  rollAngle_ = std::atan2(localFlatRight.y, localFlatRight.x);
}

// Levels an axis only when its input is exactly 0, so the slightest stick movement takes over.
// Squaring the bank makes the nose-up pull the same on both sides: a 30 degree bank left or right
// adds -0.25 × m_AutoTurnPitch, as negative pitch input raises the nose.
void AeroplaneController::autoLevel() {
  m_BankedTurnAmount = std::sin(rollAngle_);
  if (rollInput_ == 0.0f) rollInput_ = -rollAngle_ * m_AutoRollLevel;
  if (pitchInput_ == 0.0f)
    pitchInput_ = -pitchAngle_ * m_AutoPitchLevel -
                  std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
}

void AeroplaneController::calculateForwardSpeed(engine::RigidBody& body) {
  const Vec3 localVelocity = transform().inverseTransformDirection(body.velocity());
  forwardSpeed_ = std::max(0.0f, localVelocity.z);
  if (Speed)
    Speed->text = fmt::format("{:.2f}{}", forwardSpeed_ * m_SpeedReadoutScale, m_SpeedUnit);
}

// The input moves the throttle rather than setting it: with m_ThrottleChangeSpeed at 0.5, full
// input takes 2 s from closed to open. An immobilized aeroplane ignores the caller and closes it
// at half that rate.
void AeroplaneController::controlThrottle(float dt) {
  if (m_Immobilized) throttleInput_ = -0.5f;
  throttle_ = engine::clamp01(throttle_ + throttleInput_ * dt * m_ThrottleChangeSpeed);
  enginePower_ = throttle_ * m_MaxEnginePower;
}

// Starts from the saved drag each time, so the extra does not pile up from step to step. Angular
// drag is 0 while there is no forward speed.
void AeroplaneController::calculateDrag(engine::RigidBody& body) {
  const float extraDrag = body.velocity().length() * m_DragIncreaseFactor;
  body.setDrag(airBrakes_ ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect
                          : m_OriginalDrag + extraDrag);
  body.setAngularDrag(m_OriginalAngularDrag * forwardSpeed_);
}

void AeroplaneController::caluclateAerodynamicEffect(engine::RigidBody& body, float dt) {
  const Vec3 velocity = body.velocity();
  if (!(velocity.length() > 0)) return;
  const Vec3 forward = transform().forward();
  const float along = dot(forward, velocity.normalized());
  // The squared cosine of the angle between nose and motion: 1 flying straight, 0.25 at 60
  // degrees, 0 sliding sideways. At a standstill the method has already returned and the last
  // factor stays.
  m_AeroFactor = along * along;
  const float t = engine::clamp01(forwardSpeed_ * m_AeroFactor * m_AerodynamicEffect * dt);
  const Vec3 newVelocity = velocity + (forward * forwardSpeed_ - velocity) * t;
  body.setVelocity(newVelocity);
  // The factor 0.01 is 0.1 squared, so the nose swings towards the motion only above a tenth of
  // m_MaxSpeed: above 4 when the maximum is 40.
  if (newVelocity.lengthSquared() > 0.01f * m_MaxSpeed * m_MaxSpeed) {
    const engine::Quat alongVelocity = engine::Quat::lookRotation(newVelocity, transform().up());
    body.setRotation(engine::slerp(body.rotation(), alongVelocity, m_AerodynamicEffect * dt));
  }
}

void AeroplaneController::calculateLinearForces(engine::RigidBody& body) {
  const engine::Transform& t = transform();
  Vec3 forces = t.forward() * enginePower_;
  const Vec3 liftDirection = cross(body.velocity(), t.right()).normalized();
  // Inverse interpolation of the forward speed from m_ZeroLiftSpeed (0) down to 0 (1).
  const float zeroLiftFactor =
      m_ZeroLiftSpeed != 0 ? engine::clamp01((m_ZeroLiftSpeed - forwardSpeed_) / m_ZeroLiftSpeed)
                           : 0.0f;
  // Lift grows with the square of the speed but fades out towards m_ZeroLiftSpeed. With that at
  // 40, a speed of 20 gives 400 × 0.5 = 200 before the other factors, and 40 gives none.
  const float liftPower = forwardSpeed_ * forwardSpeed_ * m_Lift * zeroLiftFactor * m_AeroFactor;
  forces += liftDirection * liftPower;
  body.addForce(forces);
}

// Everything is scaled by forward speed, so the stick does nothing at a standstill. Roll is
// subtracted so that positive input lowers the right wing, and the bank term then yaws the nose
// towards the lower wing.
void AeroplaneController::calculateTorque(engine::RigidBody& body) {
  const engine::Transform& t = transform();
  Vec3 torque = t.right() * (pitchInput_ * m_PitchEffect);
  torque += t.up() * (yawInput_ * m_YawEffect);
  torque -= t.forward() * (rollInput_ * m_RollEffect);
  torque += t.up() * (m_BankedTurnAmount * m_BankedTurnEffect);
  body.addTorque(torque * (forwardSpeed_ * m_AeroFactor));
}

void AeroplaneController::calculateAltitude() {
  const Vec3 origin = transform().position() - Vec3::up() * kAltitudeRayDrop;
  engine::RaycastHit hit;
  // The drop is added back to the hit distance: from a height of 50 the ray starts at 40, and
  // ground at 0 gives 40 + 10 = 50. With no hit, the height above the world's origin is used.
  if (engine().use<engine::PhysicsWorld>().rayCast(origin, -Vec3::up(), kAltitudeRayLength, hit))
    altitude_ = hit.distance + kAltitudeRayDrop;
  else
    altitude_ = transform().position().y;
  if (altitude) altitude->text = fmt::format("{:.2f}{}", altitude_, m_AltitudeUnit);
}

// Shortens the velocity and keeps its direction: with a limit of 25, (30, 0, 40) becomes (15, 0,
// 20).
void AeroplaneController::capSpeed(engine::RigidBody& body) {
  const Vec3 velocity = body.velocity();
  if (velocity.lengthSquared() > m_MaxSpeed * m_MaxSpeed)
    body.setVelocity(velocity.normalized() * m_MaxSpeed);
}
