// The gameplay scene headless: the driving bot's run of a whole vehicle level, from the
// start panel's OK to the completion, and the cost of one frame of level 13 while the bot
// drives.
//
// Target: a whole level at 500 or more times real time on one core (counter sim_per_wall:
// simulated seconds per second of the run; the benchmark library divides by the CPU time of
// the one thread, which is its wall time on a core it has to itself, and unlike wall time it
// does not grow on a busy machine), so the bot test of all seven levels stays a matter of
// seconds on CI.
//
// After the benchmarks, the level-13 frame is timed again beside Bullet's own work in the
// same level (its steps, and the four wheel rays of each step), in alternating batches of
// the same sitting, and both print with the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "bench/support/alternating_medians.h"

#include "bots/driving_bot.h"
#include "cameras/touch_cam.h"
#include "flow/game_play.h"
#include "flow/player_script.h"
#include "flow/respawn.h"
#include "flow/truck_driver_input.h"
#include "menu/main_menu.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/physics/detail/body_core.h"
#include "platform/physics/detail/bullet_scene.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A fresh game on `level` with the bot at the wheel, the start panel confirmed.
class BotRun {
 public:
  explicit BotRun(int level) : route_(loadLevelFile(level).value->route) {
    engine::log::setEcho(false);
    scenes::resetClassValues();
    game_ = std::make_unique<engine::Engine>();
    engine::setPrefs(*game_, &store_);
    game_->use<engine::InputService>();
    scenes::registerGameScenes(*game_);
    mainmenu::currentlevel = level;
    mainmenu::currentTruck = 0;
    game_->loadScene(scenes::kGameplay);
    frame();
    frame();
    engine::script::findObject(*game_, "StartOK").object->get<engine::Button>()->click();
    frame();
    bot_.emplace(*game_, route_);
    complete_ = engine::script::findObject(*game_, "LevelCompletePanel").object;
    rateUs_ = engine::script::findObject(*game_, "RateusPanel").object;
    fail_ = engine::script::findObject(*game_, "FailPannel").object;
  }
  ~BotRun() {
    bot_.reset();
    game_.reset();
    scenes::resetClassValues();
  }
  void frame() { game_->frame(kFrame); }
  engine::Engine& game() const { return *game_; }
  bool over() const {
    return complete_->activeInHierarchy() || rateUs_->activeInHierarchy() ||
           fail_->activeInHierarchy();
  }
  bool completed() const { return complete_->activeInHierarchy() || rateUs_->activeInHierarchy(); }

 private:
  engine::MemoryPrefStore store_;
  std::vector<engine::Vec3> route_;
  std::unique_ptr<engine::Engine> game_;
  std::optional<bots::DrivingBot> bot_;
  engine::Object* complete_ = nullptr;
  engine::Object* rateUs_ = nullptr;
  engine::Object* fail_ = nullptr;
};

void BM_BotDrivesWholeLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double simulated = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BotRun>(level);
    state.ResumeTiming();
    int n = 0;
    while (!run->over() && n < 240 * 60) {
      run->frame();
      ++n;
    }
    state.PauseTiming();
    if (!run->completed()) state.SkipWithError("the bot did not complete the level");
    run.reset();
    state.ResumeTiming();
    simulated += n * kFrame;
    frames += n;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotDrivesWholeLevel)
    ->Arg(3)
    ->Arg(5)
    ->Arg(7)
    ->Arg(9)
    ->Arg(11)
    ->Arg(13)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);

void BM_GameplayFrameLevel13(benchmark::State& state) {
  auto run = std::make_unique<BotRun>(13);
  int n = 0;
  for (auto _ : state) {
    run->frame();
    if (++n == 100 * 60 || run->over()) {  // a new run before the goal: keep to the drive
      state.PauseTiming();
      // The old run goes first: its teardown resets the class-wide values (the tweens'
      // auto-kill default among them), which would otherwise hit the new run.
      run.reset();
      run = std::make_unique<BotRun>(13);
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameplayFrameLevel13)->Unit(benchmark::kMicrosecond);

// The frame beside Bullet's own work ------------------------------------------------------------

/// Level-13 frames while the bot drives, a fresh run before the goal, as in
/// BM_GameplayFrameLevel13.
class GameFrames {
 public:
  void frame() {
    run_->frame();
    if (++n_ == 100 * 60 || run_->over()) {
      run_ = std::make_unique<BotRun>(13);
      n_ = 0;
    }
  }

 private:
  std::unique_ptr<BotRun> run_ = std::make_unique<BotRun>(13);
  int n_ = 0;
};

/// What Bullet itself does in a level-13 frame: the physics steps due in it, each with one
/// ray down from every wheel (as the wheels look for the ground) and the world's step. The
/// world is the level a few seconds into the drive, the truck held still above the road;
/// nothing of the engine runs.
class BulletFrames {
 public:
  BulletFrames() {
    for (int i = 0; i < 5 * 60; ++i) run_.frame();  // the truck under way
    engine::Engine& game = run_.game();
    world_ = &game.use<engine::PhysicsWorld>();
    step_ = game.clock().fixedDeltaTime();
    engine::Object* truck = game.findWithTag("Truck");
    engine::RigidBody* body = truck ? truck->get<engine::RigidBody>() : nullptr;
    key_ = body ? body->core().key() : 0;
    if (truck) collectWheels(*truck);
    // Without its wheels' springs the truck would drop onto its chassis and Bullet would
    // solve contacts it never has on the road: it hangs where the drive left it instead.
    world_->setGravity({0, 0, 0});
    if (body) {
      body->setVelocity({0, 0, 0});
      body->setAngularVelocity({0, 0, 0});
    }
  }
  void frame() {
    due_ += kFrame;
    while (due_ >= step_) {
      due_ -= step_;
      engine::detail::RawRayHit hit;
      for (const Ray& r : rays_)
        benchmark::DoNotOptimize(
            world_->scene().rayCast(r.from, r.to, engine::detail::kRaySolid, key_, hit));
      world_->scene().step(step_);
    }
  }
  size_t wheels() const { return rays_.size(); }

 private:
  struct Ray {
    engine::Vec3 from, to;
  };
  void collectWheels(const engine::Object& o) {
    if (const auto* w = o.get<engine::WheelCollider>()) {
      const engine::Transform& t = o.transform();
      const engine::Vec3 mount = t.transformPoint(w->center);
      rays_.push_back({mount, mount - t.up() * (w->suspensionDistance + w->radius)});
    }
    for (const engine::Object* c : o.children()) collectWheels(*c);
  }

  BotRun run_{13};
  engine::PhysicsWorld* world_ = nullptr;
  std::vector<Ray> rays_;
  int key_ = 0;
  float step_ = 0.02f;
  double due_ = 0;
};

void printBesideBullet() {
  GameFrames game;
  BulletFrames bullet;
  const std::vector<double> m = bench_support::alternatingMedians(600, 1, 15, game, bullet);
  std::printf(
      "\nLevel-13 frame beside Bullet's own steps and %zu wheel rays a step (us a frame, medians "
      "of 15 alternating batches of 600 frames)\n",
      bullet.wheels());
  std::printf("%10s %16s %8s\n", "frame", "Bullet and rays", "ratio");
  std::printf("%10.2f %16.2f %7.2fx\n", m[0] / 1000, m[1] / 1000, m[0] / m[1]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printBesideBullet();
  return 0;
}
