#include "scenes/aeroplane_rig.h"

#include <string>
#include <tuple>

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_engine_sound.h"
#include "flight/aeroplane_keys.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/fuel_controller.h"
#include "flight/landing_gear.h"
#include "flight/throttle_lever.h"
#include "flow/player_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/shape_renderer.h"
#include "scenes/level_builder.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefabs.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vec3;

constexpr Color kPaint{0.92f, 0.92f, 0.95f, 1};
constexpr Color kTrim{0.85f, 0.2f, 0.15f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr Vec3 kTyreDrop{0, -0.15f, 0};  // a tyre is drawn this far below its wheel's mount
// The stripe along the fuselage matches the chosen truck's paint.
constexpr Color kLiveries[] = {
    {0.80f, 0.16f, 0.14f, 1}, {0.15f, 0.38f, 0.80f, 1}, {0.95f, 0.75f, 0.10f, 1}};

// The airframe's mass. The flight model's forces and torques are set per kilogram times this,
// so the aeroplane handles the same whatever it weighs; the wheels' free-rolling motor torque
// is then too small to move it.
constexpr float kMass = 100.0f;

/// A wheel sized for the airframe: springs that hold a quarter of it each.
engine::WheelCollider& planeWheel(engine::Engine& e, Object& plane, const char* name, Vec3 local) {
  engine::WheelCollider& w = buildWheel(e, plane, name, local, 0.3f);
  w.mass = 0.05f * kMass;
  w.suspensionDistance = 0.2f;
  w.suspensionSpring.spring = 60 * kMass;
  w.suspensionSpring.damper = 6 * kMass;
  w.forwardFriction = 0.2f;  // rolling freely on the strip; the brakes are the air brakes
  return w;
}

}  // namespace

Object& buildAeroplaneRig(engine::Engine& e, const VehicleWiring& wiring, const AeroplaneHud& hud) {
  Object& parent = e.createObject("Playerparent");
  parent.setTag("Playerparent");
  Object& plane = e.createObject("Aeroplane", &parent);
  plane.setActive(false);
  plane.setTag("Player");

  for (int k = 0; k < 3; ++k) {
    Object& livery = shapePart(e, plane, "Livery" + std::to_string(k), {0, 1.3f, 0},
                               PrimitiveShape::Box, Vec3{1.35f, 0.25f, 5.0f}, kLiveries[k]);
    livery.setActive(false);
  }

  auto& body = plane.add<engine::RigidBody>();
  body.setMass(kMass);
  body.setKinematic(true);  // held until the throttle is first opened
  body.setDrag(0.4f);
  body.setAngularDrag(0.2f);  // times the forward speed, set each step by the flight model
  body.setCenterOfMass({0, 1.2f, 0.3f});

  Object& fuselage = shapePart(e, plane, "Fuselage", {0, 1.3f, 0}, PrimitiveShape::Capsule,
                               Vec3{1.3f, 7.0f, 1.3f}, kPaint);
  fuselage.transform().setLocalEulerAngles({90, 0, 0});
  fuselage.setTag("FuelPickup");
  fuselage.add<engine::BoxCollider>().setSize({1.3f, 7.0f, 1.3f});
  shapePart(e, plane, "Wing", {0, 1.6f, 0.5f}, PrimitiveShape::Box, Vec3{10.0f, 0.15f, 1.6f},
            kPaint);
  shapePart(e, plane, "Tail", {0, 2.1f, -3.2f}, PrimitiveShape::Box, Vec3{0.15f, 1.4f, 1.0f},
            kTrim);
  shapePart(e, plane, "Stabiliser", {0, 1.5f, -3.2f}, PrimitiveShape::Box, Vec3{3.4f, 0.12f, 0.9f},
            kTrim);
  shapePart(e, plane, "Propeller", {0, 1.3f, 3.6f}, PrimitiveShape::Box, Vec3{2.2f, 0.2f, 0.08f},
            Color{0.2f, 0.2f, 0.2f, 1});
  // The windscreen: a pane of tinted glass leaning back over the fuselage, just below the
  // pilot's line of sight.
  Object& windscreen =
      shapePart(e, plane, "Windscreen", kCockpitEye + Vec3{0, -0.34f, 0.75f}, PrimitiveShape::Box,
                Vec3{0.8f, 0.26f, 0.04f}, Color{0.55f, 0.75f, 0.9f, 0.3f});
  windscreen.transform().setLocalEulerAngles({-35, 0, 0});

  auto& model = plane.add<AeroplaneController>();
  model.Speed = hud.speed;
  model.altitude = hud.altitude;
  // Trimmed for level flight at cruise. The speed cap is applied before a physics step adds
  // its thrust, so the aeroplane cruises a little above the cap, the more the stronger the
  // engine: thrust of about three and a half times the drag at the cap keeps that cruise
  // within 10.0..10.25 units/s for any bar from a third up (below about 0.3 the engine no
  // longer holds the cap, and the aeroplane slows and comes down). The wings carry exactly
  // the weight in the middle of that cruise, and the flight path follows the nose quickly
  // enough that what lift is left over does not turn into a climb or a sink: hands off, the
  // height holds within about 2 m a minute. Leaving the runway takes the stick back.
  model.m_MaxEnginePower = 15 * kMass;
  model.m_Lift = 0.0993f * kMass;  // lift equals the weight at about 10.1 units/s
  model.m_RollEffect = 1 * kMass;
  model.m_PitchEffect = 2 * kMass;  // holds the nose where the stick asks, level when centred
  model.m_YawEffect = 0.2f * kMass;
  model.m_BankedTurnEffect = 0.5f * kMass;
  model.m_AerodynamicEffect = 0.5f;
  model.m_MaxSpeed = 10;
  // One world unit is a metre: the read-outs show km/h and metres.
  model.m_SpeedReadoutScale = 3.6f;
  model.m_SpeedUnit = " km/h";
  model.m_AltitudeUnit = " m";

  auto& lever = plane.add<ThrottleLever>();
  lever.bar = hud.throttle;
  auto& input = plane.add<AeroplaneUserControl4Axis>();
  input.Throttle = hud.throttle;
  input.maxRollAngle = 45;
  input.maxPitchAngle = 30;
  input.setEnabled(false);  // enabled at start of play
  plane.add<AeroplaneKeys>().bar = hud.throttle;

  auto& rules = plane.add<PlayerScript>();
  // A tricycle: the nose pair close together, the main pair wide, behind the centre of mass.
  rules.fl = &planeWheel(e, plane, "fl", {-0.6f, 0.35f, 1.8f});
  rules.fr = &planeWheel(e, plane, "fr", {0.6f, 0.35f, 1.8f});
  rules.rl = &planeWheel(e, plane, "rl", {-1.4f, 0.35f, -0.6f});
  rules.rr = &planeWheel(e, plane, "rr", {1.4f, 0.35f, -0.6f});
  for (auto* w : {rules.fl.get(), rules.fr.get(), rules.rl.get(), rules.rr.get()}) {
    input.WheelCol.emplace_back(w);
    model.m_WheelColliders.emplace_back(w);
  }
  wireRules(rules, wiring);

  // The gear of each side: a brake block at the main wheel, and that side's main and nose
  // tyres drawn under it, so that the whole undercarriage is seen only while the gear is
  // down. The wheel colliders stay where they are and carry no look of their own.
  auto& gear = plane.add<LandingGear>();
  gear.raiseAtAltitude = 12;
  gear.lowerAtAltitude = 12;
  for (engine::WheelCollider* w : {rules.fl.get(), rules.fr.get(), rules.rl.get(), rules.rr.get()})
    if (Object* look = w->object().findChild("Tyre")) e.destroy(*look);
  for (const auto& [name, main, nose] :
       {std::tuple{"BrakeLeft", rules.rl.get(), rules.fl.get()},
        std::tuple{"BrakeRight", rules.rr.get(), rules.fr.get()}}) {
    const Vec3 block{main->object().transform().localPosition().x, 0.4f, -0.35f};
    Object& brake =
        shapePart(e, plane, name, block, PrimitiveShape::Box, Vec3{0.2f, 0.35f, 0.2f}, kTrim);
    gear.Brake.emplace_back(&brake);
    for (engine::WheelCollider* w : {main, nose}) {
      const Vec3 at = w->object().transform().localPosition() + kTyreDrop - block;
      Object& tyre =
          shapePart(e, brake, std::string(w->object().name()) + "Tyre", at,
                    PrimitiveShape::Cylinder, Vec3{2 * w->radius, 0.35f, 2 * w->radius}, kTyre);
      tyre.transform().setLocalEulerAngles({0, 0, 90});
    }
  }

  Object& engineSound = e.createObject("EngineSound", &plane);
  auto& drone = engineSound.add<AeroplaneEngineSound>();
  drone.source = &engineSound.add<engine::AudioSource>(engine::loadClip("engine"));

  e.createObject("FuelController", &plane).add<Skylane::FuelController>();
  return parent;
}

}  // namespace scenes
