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

/// Below this speed, input against the motion reverses instead of braking.
constexpr float kTurnAroundSpeed = 0.5f;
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
  auto local = [&](const WheelCollider* w) { return t.inverseTransformPoint(w->transform().position()); };
  std::stable_sort(wheels.begin(), wheels.end(), [&](auto* a, auto* b) { return local(a).z > local(b).z; });
  for (size_t i = 0; i < wheels.size();) {
    Axle axle;
    axle.steering = axles.empty();
    size_t j = i;
    std::vector<WheelCollider*> row;
    while (j < wheels.size() && std::fabs(local(wheels[j]).z - local(wheels[i]).z) <= kAxleTolerance)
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

void VehicleController::onPhysicsStep() {
  RigidBody* body = body_.get();
  if (!body) return;
  const float dt = engine().clock().deltaTime();
  const float input = clamp(input_.throttle, -1.0f, 1.0f);
  const float speed = forwardSpeed();

  throttle_ = 0;
  brake_ = 0;
  if (input > 0) {
    if (speed < -kTurnAroundSpeed) brake_ = input;
    else throttle_ = speed < maxSpeed ? input : 0.0f;
  } else if (input < 0) {
    if (speed > kTurnAroundSpeed) brake_ = -input;
    else throttle_ = speed > -maxReverseSpeed ? input : 0.0f;
  } else {
    brake_ = clamp01(idleBrake);
  }
  brake_ = std::max(brake_, clamp01(input_.brake));
  steering_ = moveTowards(steering_, clamp(input_.steering, -1.0f, 1.0f), steerSpeed * dt);
  const float lock = lerp(maxSteerAngle, highSpeedSteerAngle, maxSpeed > 0 ? std::fabs(speed) / maxSpeed : 0.0f);

  for (const Axle& axle : axles) {
    driveAxle(axle, steering_ * lock);
    holdUpright(*body, axle);
  }
}

void VehicleController::driveAxle(const Axle& axle, float steerDegrees) {
  for (WheelCollider* w : {axle.left.get(), axle.right.get()}) {
    if (!w) continue;
    w->motorTorque = axle.motor ? throttle_ * maxMotorTorque : 0.0f;
    w->brakeTorque = brake_ * maxBrakeTorque;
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
  if (l->isGrounded()) body.addForceAtPosition(l->transform().up() * force, l->transform().position());
  if (r->isGrounded()) body.addForceAtPosition(r->transform().up() * -force, r->transform().position());
}

}  // namespace engine
