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
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "tests/platform/physics/physics_scene.h"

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
// The scene's pieces are the physics tests' own: the same boxes and the same truck.
using physics_test::box;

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
    box(engine, "Road", {0, -0.5f, 0}, {1000, 1, 1000}, "Road");
    // 200 static colliders: buildings on a 20 × 10 grid beside the road.
    for (int i = 0; i < 200; ++i) {
      const float x = -190.0f + 20.0f * static_cast<float>(i % 20);
      const float z = 40.0f + 20.0f * static_cast<float>(i / 20);
      box(engine, "Building", {x, 2, z}, {6, 4, 6});
    }
    // 50 triggers: checkpoints on a ring the truck drives through, and more along the road.
    for (int i = 0; i < 50; ++i) {
      const float a = static_cast<float>(i) * 0.4f;
      const float r = i < 20 ? 9.0f : 30.0f + static_cast<float>(i);
      box(engine, "Checkpoint", {r * std::cos(a), 1.5f, r * std::sin(a) - 20}, {3, 3, 3}, "ck",
          true);
    }
    const physics_test::Truck truck = physics_test::truck(engine, {0, 0.3f, -20});
    body = truck.body;
    counter = &truck.root->add<EntryCounter>();
    truck.controller->maxSpeed = 8;
    truck.controller->setDriverInput({.throttle = 1, .steering = 1, .brake = 0});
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
