// The game executable. Headless: runs the real scenes from scene 0 on a simulated clock,
// as fast as the machine allows, and prints the game's log to stdout. In a window (when a
// display is there, see front_end.h) the same scenes run on the wall clock, drawn, heard
// and played with mouse, touch, keys or a game controller.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/front_end.h"
#include "app/game_options.h"
#include "app/level_shortcut.h"
#include "app/output_files.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_settings.h"
#include "platform/device/quit.h"
#include "platform/device/reachability.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/script/run_hash.h"
#include "platform/script/scenario_runner.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"

namespace {
// Exit codes beside a script's 0, 1 and 2.
constexpr int kExitSaveInUse = 3;  // another running game holds the store; nothing ran
constexpr int kExitUnsaved = 4;    // the run ended with progress that could not be saved

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Skyhaul: trucks and a light aeroplane across 15 mission levels."};
  app::GameOptions options;
  app::addGameOptions(app, options,
                      "Run a scenario script from scene 0 and exit with its result (0 passed, 1 a "
                      "check failed, 2 a bad script); preferences in memory unless --prefs is "
                      "given");
  std::string prefsPath;
  app.add_option("--prefs", prefsPath, "Preference store file (default: the user's data folder)");
  app::FrontEndOptions frontEndOptions;
  app::addFrontEndOptions(app, frontEndOptions);
  CLI11_PARSE(app, argc, argv);

  const engine::Reachability reachability = options.online.empty()
                                                ? engine::deviceSettingsOrDefaults().online
                                                : *engine::parseReachability(options.online);
  const bool memoryStore = !options.scriptPath.empty() && prefsPath.empty();
  if (!memoryStore && prefsPath.empty()) prefsPath = engine::defaultPrefsPath();
  // Outputs are checked before the store is opened or anything is written.
  const std::vector<engine::KeptFile> kept = app::storeFilesKept(prefsPath);
  if (const int refused = app::refuseKeptOutputs(frontEndOptions, kept, std::cerr)) return refused;
  std::unique_ptr<engine::PrefStore> store;
  if (memoryStore) {
    store = std::make_unique<engine::MemoryPrefStore>();
  } else {
    store = engine::openPrefStore(prefsPath);
    if (!store) return kExitSaveInUse;
  }

  int status = 0;
  {
    std::optional<engine::LogCapture> runLog;
    if (options.printHash) runLog.emplace();
    engine::Engine game;
    engine::setPrefs(game, store.get());
    engine::setReachability(game, reachability);
    engine::keepFiles(game, kept);
    scenes::registerGameScenes(game);
    game.use<engine::InputService>();
    // The ad SDKs are simulated here; they must exist before scene 0 creates the controller.
    engine::SimulatedAdSdks ads(game, engine::simulatedAdsConfigOrDefaults());
    std::unique_ptr<LevelShortcut> shortcut;
    if (options.level > 0)
      shortcut = std::make_unique<LevelShortcut>(game, options.level, options.truck);
    app::FrontEnd frontEnd =
        app::openFrontEnd(game, frontEndOptions, !options.scriptPath.empty(), std::cerr);
    if (frontEnd.exitCode != 0) {
      status = frontEnd.exitCode;
    } else if (!options.scriptPath.empty()) {
      engine::script::RunOptions run{options.frameTime, scenes::kBoot};
      status = engine::script::runScenarioFile(options.scriptPath, game, std::cout, run).exitCode;
    } else {
      // Only the open-ended run stops on a signal at a frame's end; a script keeps the
      // default handling, so an interrupt ends it at once.
      std::signal(SIGINT, onSignal);
      std::signal(SIGTERM, onSignal);
      game.loadScene(scenes::kBoot);
      engine::SimulatedClock clock(options.frameTime);
      engine::WallClock wall;
      while (!g_stop && !engine::quitRequested(game) &&
             (options.seconds < 0 || game.clock().realTime() + 1e-9 < options.seconds)) {
        if (frontEnd.desktop) {
          const double dt = wall.next();
          frontEnd.desktop->recordFrame(dt);
          game.frame(dt);
        } else {
          game.frame(clock.next());
        }
      }
    }
    if (runLog)
      std::cout << "Run hash: "
                << engine::script::hashText(engine::script::runHash(runLog->lines(), *store, game))
                << std::endl;
    const int shot = app::finishFrontEnd(frontEnd, frontEndOptions, std::cerr);
    if (status == 0) status = shot;
  }
  if (!store->saveHeld() && status == 0) status = kExitUnsaved;
  return status;
}
