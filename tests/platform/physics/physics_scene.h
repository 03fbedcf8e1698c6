#pragma once
// Small real-Bullet scenes for the physics tests: boxes, balls, a truck on a road, and a
// component that records what the physics world reports to its object.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace physics_test {

// The engine names these tests use unqualified.
using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Component;
using engine::DriverInput;
using engine::Engine;
using engine::EngineService;
using engine::ForceMode;
using engine::kPi;
using engine::kRadToDeg;
using engine::Object;
using engine::PhysicsWorld;
using engine::Quat;
using engine::RaycastHit;
using engine::RayQuery;
using engine::RigidBody;
using engine::Space;
using engine::SphereCollider;
using engine::Vec3;
using engine::VehicleController;
using engine::WheelCollider;
using engine::WheelHit;

/// Records trigger and collision reports, with the other side's object name.
struct Recorder : Component {
  std::vector<std::string> triggers;
  std::vector<std::string> collisions;
  std::vector<Collision> hits;
  void onTriggerEnter(Collider& other) override { triggers.push_back(other.object().name()); }
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c.object().name());
    hits.push_back(c);
  }
};

inline Object& box(Engine& e, std::string name, Vec3 position, Vec3 size,
                   std::string tag = "Untagged", bool trigger = false) {
  Object& o = e.createObject(std::move(name));
  o.setTag(std::move(tag));
  o.transform().setPosition(position);
  auto& c = o.add<BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return o;
}

inline Object& ball(Engine& e, std::string name, Vec3 position, float radius = 0.5f,
                    float mass = 1) {
  Object& o = e.createObject(std::move(name));
  o.transform().setPosition(position);
  o.add<SphereCollider>().setRadius(radius);
  o.add<RigidBody>().setMass(mass);
  return o;
}

inline void run(Engine& e, double seconds, double frame = 1.0 / 60.0) {
  const int frames = static_cast<int>(seconds / frame + 0.5);
  for (int i = 0; i < frames; ++i) e.frame(frame);
}

/// A 1500 kg truck: root with the rigid body and controller, a chassis box on a child and
/// four wheels fl, fr, rl, rr (radius 0.4, travel 0.3) at x ±0.9, z ±1.4.
struct Truck {
  Object* root = nullptr;
  RigidBody* body = nullptr;
  VehicleController* controller = nullptr;
  WheelCollider* fl = nullptr;
  WheelCollider* fr = nullptr;
  WheelCollider* rl = nullptr;
  WheelCollider* rr = nullptr;
  std::vector<WheelCollider*> wheels() const { return {fl, fr, rl, rr}; }
};

inline WheelCollider& wheel(Engine& e, Object& parent, std::string name, Vec3 local) {
  Object& o = e.createObject(std::move(name), &parent);
  o.transform().setLocalPosition(local);
  auto& w = o.add<WheelCollider>();
  w.radius = 0.4f;
  w.suspensionDistance = 0.3f;
  w.suspensionSpring.spring = 70000;
  w.suspensionSpring.damper = 6000;
  return w;
}

inline Truck truck(Engine& e, Vec3 position, bool withController = true) {
  Truck t;
  t.root = &e.createObject("Truck");
  t.root->setTag("Truck");
  t.root->transform().setPosition(position);
  t.body = &t.root->add<RigidBody>();
  t.body->setMass(1500);
  t.body->setCenterOfMass({0, 0.2f, 0});
  Object& chassis = e.createObject("Chassis", t.root);
  chassis.transform().setLocalPosition({0, 0.7f, 0});
  chassis.add<BoxCollider>().setSize({1.8f, 0.8f, 4.0f});
  t.fl = &wheel(e, *t.root, "fl", {-0.9f, 0.4f, 1.4f});
  t.fr = &wheel(e, *t.root, "fr", {0.9f, 0.4f, 1.4f});
  t.rl = &wheel(e, *t.root, "rl", {-0.9f, 0.4f, -1.4f});
  t.rr = &wheel(e, *t.root, "rr", {0.9f, 0.4f, -1.4f});
  if (withController) t.controller = &t.root->add<VehicleController>();
  return t;
}

/// A road: a box whose top is at y = 0.
inline Object& road(Engine& e, Vec3 center, Vec3 size, std::string tag = "Road") {
  return box(e, "Road", {center.x, -size.y / 2, center.z}, size, std::move(tag));
}

inline std::string groundTag(const WheelCollider& w) {
  WheelHit hit;
  return w.getGroundHit(hit) ? hit.collider->object().tag() : std::string();
}

}  // namespace physics_test
