#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace engine {
namespace {

/// Slower than this along its length, the vehicle is at rest: it may change gear.
constexpr float kStandstill = 0.3f;
/// Wheels this close along the vehicle belong to one axle.
constexpr float kAxleTolerance = 0.25f;

void collectWheels(Object& o, std::vector<WheelCollider*>& out) {
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<WheelCollider*>(c.get())) out.push_back(w);
  for (Object* child : o.children()) collectWheels(*child, out);
}

}  // namespace

void VehicleController::setDriverInput(DriverInput input) {
  if (!std::isfinite(input.throttle) || !std::isfinite(input.steering) ||
      !std::isfinite(input.brake)) {
    log::error(description() + ": refused driver input that is not a number");
    return;
  }
  input_ = input;
}

void VehicleController::onStart() {
  body_ = object().getInParent<RigidBody>();
  if (!body_) log::error(description() + ": no rigid body to drive");
  if (axles.empty()) findAxles();
}

void VehicleController::findAxles() {
  std::vector<WheelCollider*> wheels;
  collectWheels(object(), wheels);
  const Transform& t = transform();
  auto local = [&](const WheelCollider* w) {
    return t.inverseTransformPoint(w->transform().position());
  };
  std::stable_sort(wheels.begin(), wheels.end(),
                   [&](auto* a, auto* b) { return local(a).z > local(b).z; });
  for (size_t i = 0; i < wheels.size();) {
    Axle axle;
    axle.steering = axles.empty();
    size_t j = i;
    std::vector<WheelCollider*> row;
    while (j < wheels.size() &&
           std::fabs(local(wheels[j]).z - local(wheels[i]).z) <= kAxleTolerance)
      row.push_back(wheels[j++]);
    // The leftmost and the rightmost of the row; a single wheel is both.
    auto [l, r] = std::minmax_element(row.begin(), row.end(),
                                      [&](auto* a, auto* b) { return local(a).x < local(b).x; });
    axle.left = *l;
    axle.right = *r;
    axles.push_back(axle);
    i = j;
  }
}

float VehicleController::forwardSpeed() const {
  const RigidBody* body = body_.get();
  return body ? dot(body->velocity(), transform().forward()) : 0.0f;
}

void VehicleController::usePedal(float input, float speed, float seconds) {
  throttle_ = 0;
  brake_ = 0;
  const int pedal = input > 0 ? 1 : input < 0 ? -1 : 0;
  const bool pressedAnew = pedal != pedal_;
  pedal_ = pedal;
  if (pedal == 0) {
    heldAtRest_ = 0;
    brake_ = clamp01(idleBrake);
    return;
  }
  if (pedal != gear_) {
    const bool atRest = std::fabs(speed) < kStandstill;
    heldAtRest_ = atRest ? heldAtRest_ + seconds : 0.0f;
    // Already moving the pedal's way (rolling back down a slope, say): nothing to stop first.
    const bool movingThatWay = speed * static_cast<float>(pedal) >= kStandstill;
    if (movingThatWay || (atRest && (pressedAnew || heldAtRest_ >= reverseDelay))) {
      gear_ = pedal;
      heldAtRest_ = 0;
    }
  }
  if (pedal != gear_ || speed * static_cast<float>(pedal) <= -kStandstill) {
    brake_ = std::fabs(input);  // against the gear, or the vehicle still rolls the other way
    return;
  }
  throttle_ =
      pedal > 0 ? (speed < maxSpeed ? input : 0.0f) : (speed > -maxReverseSpeed ? input : 0.0f);
}

void VehicleController::onPhysicsStep() {
  RigidBody* body = body_.get();
  if (!body) return;
  const float dt = engine().clock().deltaTime();
  const float input = clamp(input_.throttle, -1.0f, 1.0f);
  const float speed = forwardSpeed();

  usePedal(input, speed, dt);
  brake_ = std::max(brake_, clamp01(input_.brake));

  // Quick at walking pace, slower and with less lock at speed; back towards the centre it
  // always moves at the quick rate, as a wheel let go of straightens itself.
  const float pace = maxSpeed > 0 ? clamp01(std::fabs(speed) / maxSpeed) : 0.0f;
  const float target = clamp(input_.steering, -1.0f, 1.0f);
  const bool centring = std::fabs(target) < std::fabs(steering_) || target * steering_ < 0;
  const float rate = centring ? steerSpeed : lerp(steerSpeed, highSpeedSteerSpeed, pace);
  steering_ = moveTowards(steering_, target, std::max(0.0f, rate) * dt);
  const float lock = lerp(maxSteerAngle, highSpeedSteerAngle, pace);

  const bool coasting = input == 0;
  for (const Axle& axle : axles) {
    driveAxle(axle, steering_ * lock, coasting);
    holdUpright(*body, axle);
  }
}

void VehicleController::driveAxle(const Axle& axle, float steerDegrees, bool coasting) {
  for (WheelCollider* w : {axle.left.get(), axle.right.get()}) {
    if (!w) continue;
    w->motorTorque = axle.motor ? throttle_ * maxMotorTorque : 0.0f;
    float brake = brake_ * maxBrakeTorque;
    WheelHit hit;
    if (w->getGroundHit(hit)) brake += std::max(0.0f, rollingResistance) * hit.force * w->radius;
    if (coasting && axle.motor) brake += std::max(0.0f, engineBrakeTorque);
    w->brakeTorque = brake;
    w->steerAngle = axle.steering ? steerDegrees : 0.0f;
    if (axle.left == axle.right) break;
  }
}

void VehicleController::holdUpright(RigidBody& body, const Axle& axle) {
  WheelCollider* l = axle.left.get();
  WheelCollider* r = axle.right.get();
  if (!l || !r || l == r || antiRoll <= 0) return;
  // Like a bar between the two wheels: the less compressed side is pulled down and the
  // more compressed side pushed up, which turns the body back towards level.
  const float difference = l->compression() - r->compression();
  const float force = difference * antiRoll;
  if (l->isGrounded())
    body.addForceAtPosition(l->transform().up() * force, l->transform().position());
  if (r->isGrounded())
    body.addForceAtPosition(r->transform().up() * -force, r->transform().position());
}

}  // namespace engine
