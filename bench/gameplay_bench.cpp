// The gameplay scene headless: the driving bot's run of a whole vehicle level, from the
// start panel's OK to the completion, and the cost of one frame of level 13 while the bot
// drives.
//
// Target: a whole level at 500 or more times real time on one core (counter sim_per_wall:
// simulated seconds per second of the run; the benchmark library divides by the CPU time of
// the one thread, which is its wall time on a core it has to itself, and unlike wall time it
// does not grow on a busy machine), so the bot test of all seven levels stays a matter of
// seconds on CI.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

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

}  // namespace

BENCHMARK_MAIN();
