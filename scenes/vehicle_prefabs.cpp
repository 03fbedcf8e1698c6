#include "scenes/vehicle_prefabs.h"

#include <string>

#include "flow/truck_driver_input.h"
#include "flow/truck_engine_sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/shape_renderer.h"
#include "scenes/level_builder.h"
#include "scenes/scene_parts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::ShapeRenderer;
using engine::Vec3;

constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr Color kGlass{0.55f, 0.75f, 0.85f, 0.8f};
constexpr Color kCargo{0.85f, 0.55f, 0.2f, 1};

/// How the three showroom trucks differ: colour and drive. The trucks bought later are
/// faster but heavier: each pulls away a little slower than the one before, needs longer to
/// stop and rolls on further when let go of.
struct TruckModel {
  const char* name;
  Color paint;
  float maxSpeed;     // units/s
  float motorTorque;  // per wheel, newton-metres
  float brakeTorque;  // per wheel, newton-metres
  float engineBrake;  // per wheel with no throttle, newton-metres
  float mass;         // kg
  float enginePitch;  // scales the engine sound's pitch range
};
/// The mass the wheels' springs are built for (buildWheel).
constexpr float kBaseMass = 1500.0f;
constexpr TruckModel kTrucks[] = {
    {"Hauler", {0.80f, 0.16f, 0.14f, 1}, 22.0f, 1050.0f, 3000.0f, 525.0f, 1500.0f, 1.0f},
    {"Ranger", {0.15f, 0.38f, 0.80f, 1}, 25.0f, 1500.0f, 3800.0f, 780.0f, 2400.0f, 1.1f},
    {"Titan", {0.95f, 0.75f, 0.10f, 1}, 27.0f, 1950.0f, 4600.0f, 1100.0f, 3400.0f, 0.9f},
};

/// The engine heard from the vehicle: the truck engine loop, a child "EngineSound". A heavy
/// vehicle runs lower: `pitchScale` scales both ends of its pitch range.
void engineSound(engine::Engine& e, Object& vehicle, engine::VehicleController& drive,
                 float pitchScale) {
  Object& o = e.createObject("EngineSound", &vehicle);
  auto& sound = o.add<TruckEngineSound>();
  sound.source = &o.add<engine::AudioSource>(engine::loadClip("truck_engine"));
  sound.vehicle = &drive;
  sound.idlePitch *= pitchScale;
  sound.fullPitch *= pitchScale;
}

}  // namespace

engine::WheelCollider& buildWheel(engine::Engine& e, Object& parent, const char* name, Vec3 local,
                                  float radius) {
  Object& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(local);
  auto& w = o.add<engine::WheelCollider>();
  w.radius = radius;
  w.suspensionDistance = 0.3f;
  w.suspensionSpring.spring = 70000;
  w.suspensionSpring.damper = 6000;
  // The tyre: a cylinder turned onto its side, drawn at the wheel's rest height.
  Object& tyre = e.createObject("Tyre", &o);
  tyre.transform().setLocalPosition({0, -0.15f, 0});
  tyre.transform().setLocalEulerAngles({0, 0, 90});
  tyre.add<ShapeRenderer>(PrimitiveShape::Cylinder, Vec3{radius * 2, 0.35f, radius * 2}, kTyre);
  return w;
}

void wireRules(PlayerScript& rules, const VehicleWiring& wiring) {
  rules.LevelCompletePanel = wiring.levelCompletePanel;
  rules.ScoreText = wiring.scoreText;
  rules.CoinsEarnedText = wiring.coinsEarnedText;
  rules.LevelTimeText = wiring.levelTimeText;
  rules.AeroExplosioneffect = wiring.explosionEffect;
  rules.AeroWatereffect = wiring.waterEffect;
}

void buildTruckRig(engine::Engine& e, Object& rig, const VehicleWiring& wiring) {
  for (const TruckModel& model : kTrucks) {
    Object& truck = e.createObject(std::string("Truck") + model.name, &rig);
    truck.setActive(false);
    truck.setTag("Truck");
    truck.transform().setLocalPosition({0, 0.3f, 0});
    auto& body = truck.add<engine::RigidBody>();
    body.setMass(model.mass);
    body.setCenterOfMass({0, 0.2f, 0});
    body.setDrag(0.01f);
    Object& chassis = shapePart(e, truck, "Chassis", {0, 0.7f, 0}, PrimitiveShape::Box,
                                {1.8f, 0.8f, 4.0f}, model.paint);
    chassis.add<engine::BoxCollider>().setSize({1.8f, 0.8f, 4.0f});
    shapePart(e, truck, "Cabin", {0, 1.6f, 1.3f}, PrimitiveShape::Box, {1.7f, 1.0f, 1.3f},
              model.paint);
    shapePart(e, truck, "Windscreen", {0, 1.7f, 1.96f}, PrimitiveShape::Box, {1.5f, 0.6f, 0.05f},
              kGlass);
    Object& cargo = shapePart(e, truck, "Cargo", {0, 1.6f, -0.7f}, PrimitiveShape::Box,
                              {1.6f, 1.0f, 2.2f}, kCargo);
    cargo.setActive(false);
    auto& rules = truck.add<PlayerScript>();
    rules.fl = &buildWheel(e, truck, "fl", {-0.9f, 0.4f, 1.4f}, 0.4f);
    rules.fr = &buildWheel(e, truck, "fr", {0.9f, 0.4f, 1.4f}, 0.4f);
    rules.rl = &buildWheel(e, truck, "rl", {-0.9f, 0.4f, -1.4f}, 0.4f);
    rules.rr = &buildWheel(e, truck, "rr", {0.9f, 0.4f, -1.4f}, 0.4f);
    // Springs and dampers grow with the load, so a heavy truck rides as high as the light one.
    // (The anti-roll bars stay as they are: scaled with the load too, the middle truck
    // started to weave on level 7's bridge at the bot's cruising speed.)
    const float load = model.mass / kBaseMass;
    for (engine::WheelCollider* w :
         {rules.fl.get(), rules.fr.get(), rules.rl.get(), rules.rr.get()}) {
      w->suspensionSpring.spring *= load;
      w->suspensionSpring.damper *= load;
    }
    wireRules(rules, wiring);
    truck.add<TruckDriverInput>().handsOn = false;  // until start of play
    auto& drive = truck.add<engine::VehicleController>();
    drive.maxSpeed = model.maxSpeed;
    drive.maxMotorTorque = model.motorTorque;
    drive.maxBrakeTorque = model.brakeTorque;
    drive.engineBrakeTorque = model.engineBrake;
    engineSound(e, truck, drive, model.enginePitch);
  }
}

void buildBus(engine::Engine& e, Object& bus, const VehicleWiring& wiring) {
  constexpr Color kPaint{0.10f, 0.62f, 0.35f, 1};
  bus.setTag("Truck");
  auto& body = bus.add<engine::RigidBody>();
  body.setMass(3500);
  // The chase camera keeps a fixed distance behind the vehicle's origin, so a long body
  // centred on it would swallow the camera: the bus is a short city bus whose origin sits
  // nearer its rear, with the body and its mass shifted forward.
  constexpr float kAhead = 1.5f;
  body.setCenterOfMass({0, 0.3f, kAhead});
  body.setDrag(0.01f);
  Object& shell =
      shapePart(e, bus, "Body", {0, 1.5f, kAhead}, PrimitiveShape::Box, {2.3f, 2.2f, 7.5f}, kPaint);
  shell.add<engine::BoxCollider>().setSize({2.3f, 2.2f, 7.5f});
  shapePart(e, bus, "Windows", {0, 2.0f, kAhead}, PrimitiveShape::Box, {2.35f, 0.7f, 6.6f}, kGlass);
  // The doors slide out and along the right side when they open.
  const char* doors[] = {"BusDoorFront", "BusDoorRear"};
  const float doorZ[] = {kAhead + 2.5f, kAhead - 1.0f};
  for (int k = 0; k < 2; ++k) {
    Object& door = shapePart(e, bus, doors[k], {1.18f, 1.3f, doorZ[k]}, PrimitiveShape::Box,
                             {0.06f, 1.8f, 1.1f}, Color{0.85f, 0.9f, 0.9f, 1});
    auto& anim = door.add<engine::Animator>();
    anim.states = {{"Open", {1.35f, 1.3f, doorZ[k] - 1.1f}, {}, 0.8f, ""},
                   {"Close", {1.18f, 1.3f, doorZ[k]}, {}, 0.8f, ""}};
  }
  auto& rules = bus.add<PlayerScript>();
  rules.fl = &buildWheel(e, bus, "fl", {-1.0f, 0.5f, kAhead + 2.5f}, 0.5f);
  rules.fr = &buildWheel(e, bus, "fr", {1.0f, 0.5f, kAhead + 2.5f}, 0.5f);
  rules.rl = &buildWheel(e, bus, "rl", {-1.0f, 0.5f, kAhead - 2.5f}, 0.5f);
  rules.rr = &buildWheel(e, bus, "rr", {1.0f, 0.5f, kAhead - 2.5f}, 0.5f);
  for (auto* w : {rules.fl.get(), rules.fr.get(), rules.rl.get(), rules.rr.get()}) {
    w->suspensionSpring.spring = 150000;
    w->suspensionSpring.damper = 14000;
  }
  wireRules(rules, wiring);
  bus.add<TruckDriverInput>().handsOn = false;  // until start of play
  auto& drive = bus.add<engine::VehicleController>();
  drive.maxSpeed = 20;
  drive.maxMotorTorque = 3500;
  drive.maxBrakeTorque = 7000;
  drive.engineBrakeTorque = 1400;  // a 3.5 t bus let go of slows like the trucks
  drive.antiRoll = 20000;
  engineSound(e, bus, drive, 0.8f);
}

}  // namespace scenes
