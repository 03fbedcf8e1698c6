// Flight stage benchmarks.
//
// FlyingBotLevel: the flying bot plays a whole aeroplane level headless, from the start
// panel to the landing, in the real gameplay scene at 60 frames a second. sim_x is
// simulated seconds per wall-clock second (target: at least 500 on one core).
//
// AeroplaneStep: one 0.02 s step of the aeroplane in the air over a ground plane: the input
// component reading the axes, the throttle lever, the flight model (thrust, lift, drag,
// torque, alignment, the altitude ray) and Bullet with the airframe's collider and four
// wheels.

#include <benchmark/benchmark.h>

#include <memory>

#include "bots/flying_bot.h"
#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/flight_stage.h"
#include "flow/game_play.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/input_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/scrollbar.h"
#include "scenes/aeroplane_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/level_builder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool ended(engine::Engine& e) {
  for (const char* panel : {"LevelCompletePanel", "RateusPanel", "FailPannel"})
    if (engine::Object* o = e.findIncludingInactive(panel); o && o->activeInHierarchy())
      return true;
  return false;
}

void FlyingBotLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::log::setEcho(false);
  double simulated = 0;
  bool completed = true;
  for (auto _ : state) {
    state.PauseTiming();
    mainmenu::resetClassValues();
    GamePlay::resetClassValues();
    flight::resetFlightStage();
    engine::MemoryPrefStore store;
    auto game = std::make_unique<engine::Engine>();
    engine::setPrefs(*game, &store);
    game->use<engine::InputService>();
    scenes::registerGameScenes(*game);
    mainmenu::currentlevel = level;
    game->loadScene(scenes::kGameplay);
    game->frame(kFrame);
    game->frame(kFrame);
    engine::Object* ok = game->find("StartOK");
    if (!ok || !ok->get<engine::Button>()->click()) {
      state.SkipWithError("the start panel did not open");
      return;
    }
    bots::FlyingBot bot(*game);
    state.ResumeTiming();
    int frames = 0;
    while (!ended(*game) && frames < 400 * 60) {
      game->frame(kFrame);
      ++frames;
    }
    state.PauseTiming();
    simulated += frames * kFrame;
    const engine::Object* done = game->findIncludingInactive("FailPannel");
    completed = completed && done && !done->activeInHierarchy();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
  if (!completed) state.SkipWithError("the bot did not complete the level");
  engine::log::setEcho(true);
}
BENCHMARK(FlyingBotLevel)->Arg(1)->Arg(8)->Arg(14)->Unit(benchmark::kMillisecond);

void AeroplaneStep(benchmark::State& state) {
  engine::log::setEcho(false);
  flight::resetFlightStage();
  engine::Engine game;
  engine::Object& ground = game.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.add<engine::BoxCollider>().setSize({4000, 1, 4000});
  engine::Object& barObject = game.createObject("ThrottleBar");
  auto& bar = barObject.add<engine::Scrollbar>();
  scenes::VehicleWiring wiring;
  scenes::AeroplaneHud hud;
  hud.throttle = &bar;
  engine::Object& parent = scenes::buildAeroplaneRig(game, wiring, hud);
  engine::Object& plane = *parent.child(0);
  plane.transform().setPosition({0, 40, -1500});
  plane.setActive(true);
  plane.get<AeroplaneUserControl4Axis>()->setEnabled(true);
  game.frame(0.02);
  auto* body = plane.get<engine::RigidBody>();
  body->setKinematic(false);
  body->setVelocity({0, 0, 10});
  bar.setValue(0.8f);
  game.use<engine::Axes>().set("Mouse X", 0.1f);  // a gentle turn
  game.clock().setFixedDeltaTime(0.02f);
  for (int i = 0; i < 50; ++i) game.frame(0.02);
  for (auto _ : state) game.frame(0.02);
  state.counters["speed"] = plane.get<AeroplaneController>()->ForwardSpeed();
  engine::log::setEcho(true);
}
BENCHMARK(AeroplaneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
