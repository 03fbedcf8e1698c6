/*
 * Watches the throttle bar each frame for the moment of take-off, and on each physics step hands
 * the steering to the flight model. The two parts are independent, so Move is also called before
 * take-off. Roll and pitch axes are read as wanted angles, and the gap to the aeroplane's present
 * angle becomes the input.
 */
#include "flight/aeroplane_user_control_4axis.h"

#include "flight/aeroplane_controller.h"
#include "flight/fuel_controller.h"
#include "flow/game_play.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/physics/rigid_body.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

void AeroplaneUserControl4Axis::onCreate() {
  m_Aeroplane = object().get<AeroplaneController>();
  // A static outlives the level; left set, it would block the take-off of the next one.
  throtle = false;
}

void AeroplaneUserControl4Axis::onFrame() {
  if (Throttle && Throttle->value() >= kTakeOffThrottle && !throtle) takeOff();
}

// The scene always holds a "Player" aeroplane with a rigid body and a fuel model; a missing
// one is skipped so the rest of the take-off still happens.
void AeroplaneUserControl4Axis::takeOff() {
  if (engine::Object* player = engine().findWithTag("Player"))
    if (auto* body = player->get<engine::RigidBody>()) body->setKinematic(false);
  GamePlay::Planethrottle = true;
  throtle = true;
  if (Skylane::FuelController* fuel = Skylane::FuelController::instance.get())
    fuel->HandleTakeOff();
}

void AeroplaneUserControl4Axis::onPhysicsStep() {
  AeroplaneController* plane = m_Aeroplane.get();
  if (!plane) return;
  const engine::Axes& axes = engine().use<engine::Axes>();
  float roll = axes.get(kRollAxis);
  float pitch = axes.get(kPitchAxis);
  m_Yaw = axes.get(kYawAxis);
  m_Throttle = m_AirBrakes ? -1.0f : axes.get(kThrottleAxis);
  // Half roll axis asks for 40 degrees, about 0.698 rad; at a present roll of 0.5 the input is
  // about 0.198, and it shrinks to 0 as the angle is reached. A gap of 1 rad or more gives full
  // input.
  roll = engine::clamp(roll * maxRollAngle * kDegreesToRadians - plane->RollAngle(), -1, 1);
  pitch = engine::clamp(pitch * maxPitchAngle * kDegreesToRadians - plane->PitchAngle(), -1, 1);
  plane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);
}
