// The game in a web page. The page passes its address' `?args=` as the command line, with
// the desktop's options where they mean something in a page. A scenario script runs
// headless, as on the desktop, from the packed tests/scenarios/ and assets/; its log goes to
// the browser's console, one line a line. Without one the game plays in the canvas on the
// wall clock, a frame per animation frame. Either way the run's exit code is the last line
// of the log, "exit N".

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "app/game_options.h"
#include "app/level_shortcut.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_settings.h"
#include "platform/device/quit.h"
#include "platform/device/reachability.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/script/run_hash.h"
#include "platform/script/scenario_runner.h"
#include "platform/web/web_front_end.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_prefs.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"

namespace {
constexpr int kExitUnsaved = 4;  // as the desktop's
constexpr int kExitNoCanvas = 5;

/// Everything a run in the page holds; it outlives main(), which returns to the browser
/// while the frames go on.
struct Run {
  engine::PrefStore* store = nullptr;
  std::unique_ptr<engine::MemoryPrefStore> scriptStore;
  std::unique_ptr<engine::Engine> game;
  std::unique_ptr<engine::SimulatedAdSdks> ads;
  std::unique_ptr<LevelShortcut> shortcut;
  std::unique_ptr<engine::web::WebFrontEnd> page;
  std::unique_ptr<engine::LogCapture> runLog;
};

int finish(Run& run, int status) {
  if (run.runLog && run.game)
    std::cout << "Run hash: "
              << engine::script::hashText(
                     engine::script::runHash(run.runLog->lines(), *run.store, *run.game))
              << std::endl;
  if (!run.store->saveHeld() && status == 0) status = kExitUnsaved;
  std::cout << "exit " << status << std::endl;
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Skyhaul: trucks and a light aeroplane across 15 mission levels, in a web page."};
  app::GameOptions options;
  app::addGameOptions(app, options,
                      "Run a scenario script (e.g. tests/scenarios/X.txt) headless from scene 0");
  bool headless = false;
  app.add_flag("--headless", headless,
               "No canvas, on the simulated clock, as fast as the page allows (needs --seconds)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    std::cout << "exit " << code << std::endl;
    return code;
  }
  if (headless && options.scriptPath.empty() && options.seconds < 0) {
    std::cerr << "--headless in a page needs --seconds: the page would never get back control\n";
    std::cout << "exit 2" << std::endl;
    return 2;
  }

  static Run run;  // kept for the frames after main() returns
  std::string storeMessage;
  if (!options.scriptPath.empty()) {
    run.scriptStore = std::make_unique<engine::MemoryPrefStore>();
    run.store = run.scriptStore.get();
  } else {
    run.store = &engine::web::openWebPrefs(storeMessage);
  }
  if (!storeMessage.empty()) engine::log::info(storeMessage);
  if (options.printHash) run.runLog = std::make_unique<engine::LogCapture>();
  run.game = std::make_unique<engine::Engine>();
  engine::Engine& game = *run.game;
  engine::setPrefs(game, run.store);
  engine::setReachability(game, options.online.empty()
                                    ? engine::deviceSettingsOrDefaults().online
                                    : *engine::parseReachability(options.online));
  scenes::registerGameScenes(game);
  game.use<engine::InputService>();
  run.ads = std::make_unique<engine::SimulatedAdSdks>(game, engine::simulatedAdsConfigOrDefaults());
  if (options.level > 0)
    run.shortcut = std::make_unique<LevelShortcut>(game, options.level, options.truck);

  if (!options.scriptPath.empty()) {
    engine::script::RunOptions runOptions{options.frameTime, scenes::kBoot};
    return finish(
        run,
        engine::script::runScenarioFile(options.scriptPath, game, std::cout, runOptions).exitCode);
  }
  game.loadScene(scenes::kBoot);
  if (headless) {
    engine::SimulatedClock clock(options.frameTime);
    while (!engine::quitRequested(game) && game.clock().realTime() + 1e-9 < options.seconds)
      game.frame(clock.next());
    return finish(run, 0);
  }
  std::string error;
  run.page = engine::web::WebFrontEnd::open(game, {}, error);
  if (!run.page) {
    std::cerr << "Cannot draw the game in this page: " << error << "\n";
    return finish(run, kExitNoCanvas);
  }
  auto wall = std::make_shared<engine::WallClock>();
  engine::web::runEveryAnimationFrame([wall, seconds = options.seconds] {
    Run& r = run;
    r.game->frame(wall->next());
    if (engine::quitRequested(*r.game) ||
        (seconds >= 0 && r.game->clock().realTime() + 1e-9 >= seconds)) {
      finish(r, 0);
      return false;
    }
    return true;
  });
  return 0;
}
