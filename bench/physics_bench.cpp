// Cost of one physics step in a level-sized scene: one truck driving in circles on a
// large road, 200 static colliders and 50 trigger volumes, some of them on its path.
// allocs_per_step counts the C++ heap allocations (operator new) made in the timed loop;
// Bullet's own pools use malloc and are not counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

Object& staticBox(Engine& e, const char* name, Vec3 at, Vec3 size, bool trigger) {
  Object& o = e.createObject(name);
  o.transform().setPosition(at);
  auto& c = o.add<BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return o;
}

void addWheel(Engine& e, Object& truck, const char* name, Vec3 local) {
  Object& o = e.createObject(name, &truck);
  o.transform().setLocalPosition(local);
  auto& w = o.add<WheelCollider>();
  w.radius = 0.4f;
  w.suspensionDistance = 0.3f;
  w.suspensionSpring.spring = 70000;
  w.suspensionSpring.damper = 6000;
}

/// Counts the checkpoints the truck drives through, to show the reports are exercised.
struct EntryCounter : Component {
  int entries = 0;
  void onTriggerEnter(Collider&) override { ++entries; }
};

struct Level {
  Engine engine;
  EntryCounter* counter = nullptr;
  RigidBody* body = nullptr;

  Level() {
    engine.clock().setFixedDeltaTime(0.02f);
    staticBox(engine, "Road", {0, -0.5f, 0}, {1000, 1, 1000}, false).setTag("Road");
    // 200 static colliders: buildings on a 20 × 10 grid beside the road.
    for (int i = 0; i < 200; ++i) {
      const float x = -190.0f + 20.0f * static_cast<float>(i % 20);
      const float z = 40.0f + 20.0f * static_cast<float>(i / 20);
      staticBox(engine, "Building", {x, 2, z}, {6, 4, 6}, false);
    }
    // 50 triggers: checkpoints on a ring the truck drives through, and more along the road.
    for (int i = 0; i < 50; ++i) {
      const float a = static_cast<float>(i) * 0.4f;
      const float r = i < 20 ? 9.0f : 30.0f + static_cast<float>(i);
      staticBox(engine, "Checkpoint", {r * std::cos(a), 1.5f, r * std::sin(a) - 20}, {3, 3, 3},
                true)
          .setTag("ck");
    }
    Object& truck = engine.createObject("Truck");
    truck.setTag("Truck");
    truck.transform().setPosition({0, 0.3f, -20});
    body = &truck.add<RigidBody>();
    body->setMass(1500);
    body->setCenterOfMass({0, 0.2f, 0});
    counter = &truck.add<EntryCounter>();
    Object& chassis = engine.createObject("Chassis", &truck);
    chassis.transform().setLocalPosition({0, 0.7f, 0});
    chassis.add<BoxCollider>().setSize({1.8f, 0.8f, 4.0f});
    addWheel(engine, truck, "fl", {-0.9f, 0.4f, 1.4f});
    addWheel(engine, truck, "fr", {0.9f, 0.4f, 1.4f});
    addWheel(engine, truck, "rl", {-0.9f, 0.4f, -1.4f});
    addWheel(engine, truck, "rr", {0.9f, 0.4f, -1.4f});
    VehicleController& controller = truck.add<VehicleController>();
    controller.maxSpeed = 8;
    controller.setDriverInput({.throttle = 1, .steering = 1, .brake = 0});
    for (int i = 0; i < 150; ++i) engine.frame(0.02);  // settle and get going
    counter->entries = 0;
  }
};

void report(benchmark::State& state, const Level& level, long allocations) {
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["entries_per_1k_steps"] =
      1000.0 * level.counter->entries / static_cast<double>(state.iterations());
  state.counters["truck_speed"] = level.body->velocity().length();
  state.counters["truck_up_y"] = (level.body->rotation() * Vec3::up()).y;
}

/// The physics world's own step: placement checks, wheels, Bullet, transforms, reports.
void BM_PhysicsStep(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  PhysicsWorld& world = level->engine.use<PhysicsWorld>();
  const long before = g_allocations.load();
  for (auto _ : state) world.physicsStep(0.02f);
  report(state, *level, g_allocations.load() - before);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

/// A whole frame with one physics step: the vehicle controller's step, then the world's.
void BM_FrameWithOneStep(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  const long before = g_allocations.load();
  for (auto _ : state) level->engine.frame(0.02);
  report(state, *level, g_allocations.load() - before);
}
BENCHMARK(BM_FrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
