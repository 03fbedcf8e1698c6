// Soak: the real scenes changed 1,000 times in one engine (boot, menu, a level, menu, …, the
// levels taken in turn), each running a second of frames, on a store file as the game uses
// it. Reports resident memory after the first change, once every level has been loaded, and
// after the last. Memory rises while the levels are first visited (the largest level sets
// the working set) and should be flat after that, since a scene change frees everything but
// the objects that survive every change.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "scenes/game_scenes.h"

namespace {

constexpr int kSceneChanges = 1000;
constexpr int kFramesPerScene = 60;
constexpr int kLevels = 15;
// Changes until every level has been loaded once: from then on the working set is known.
constexpr int kFirstRound = kLevels * 4;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::array<int, 4> kCycle = {scenes::kBoot, scenes::kMenu, scenes::kGameplay,
                                       scenes::kMenu};

/// Resident memory of this process in bytes (0 if /proc cannot tell).
double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void BM_SceneChangeSoak(benchmark::State& state) {
  std::vector<char> pattern{'/', 't', 'm', 'p', '/', 's', 'o', 'a', 'k',
                            '-', 'X', 'X', 'X', 'X', 'X', 'X', '\0'};
  const char* made = ::mkdtemp(pattern.data());
  if (!made) return state.SkipWithError("no temporary folder");
  const std::string dir = made;
  engine::log::setEcho(false);
  for (auto _ : state) {
    auto store = engine::SqlitePrefStore::open(dir + "/prefs.sqlite");
    if (!store) {
      state.SkipWithError("no store");
      break;
    }
    engine::Engine game;
    engine::setPrefs(game, store.get());
    scenes::registerGameScenes(game);
    game.use<engine::InputService>();
    engine::SimulatedAdSdks ads(game, engine::simulatedAdsConfigOrDefaults());
    double start = 0, firstRound = 0;
    int level = 0;
    for (int change = 0; change < static_cast<int>(state.range(0)); ++change) {
      const int scene = kCycle[static_cast<size_t>(change) % kCycle.size()];
      if (scene == scenes::kGameplay) mainmenu::currentlevel = level++ % kLevels + 1;
      game.loadScene(scene);
      for (int f = 0; f < kFramesPerScene; ++f) game.frame(kFrameSeconds);
      if (change == 0) start = residentBytes();
      if (change + 1 == kFirstRound) firstRound = residentBytes();
    }
    const double end = residentBytes();
    state.counters["rss_start_MiB"] = start / (1024.0 * 1024.0);
    state.counters["rss_end_MiB"] = end / (1024.0 * 1024.0);
    state.counters["rss_after_every_level_MiB"] = firstRound / (1024.0 * 1024.0);
    state.counters["rss_growth_since_KiB"] = (end - firstRound) / 1024.0;
    state.counters["objects_at_end"] = static_cast<double>(game.objectCount());
  }
  engine::log::setEcho(true);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SceneChangeSoak)->Arg(kSceneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
