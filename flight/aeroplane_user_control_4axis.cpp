#include "flight/aeroplane_user_control_4axis.h"

#include "flight/aeroplane_controller.h"
#include "flight/fuel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/physics/rigid_body.h"
#if __has_include("flow/game_play.h")  // until the level controller lands
#include "flow/game_play.h"
#define SKYHAUL_LEVEL_CONTROLLER 1
#endif

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

void AeroplaneUserControl4Axis::onCreate() {
  m_Aeroplane = object().get<AeroplaneController>();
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
#ifdef SKYHAUL_LEVEL_CONTROLLER
  GamePlay::Planethrottle = true;
#endif
  throtle = true;
  if (Skylane::FuelController* fuel = Skylane::FuelController::instance.get()) fuel->HandleTakeOff();
}

void AeroplaneUserControl4Axis::onPhysicsStep() {
  AeroplaneController* plane = m_Aeroplane.get();
  if (!plane) return;
  float roll = engine::Axes::get(kRollAxis);
  float pitch = engine::Axes::get(kPitchAxis);
  m_Yaw = engine::Axes::get(kYawAxis);
  m_Throttle = m_AirBrakes ? -1.0f : engine::Axes::get(kThrottleAxis);
  roll = engine::clamp(roll * maxRollAngle * kDegreesToRadians - plane->RollAngle(), -1, 1);
  pitch = engine::clamp(pitch * maxPitchAngle * kDegreesToRadians - plane->PitchAngle(), -1, 1);
  plane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);
}
