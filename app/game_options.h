#pragma once
// The command line's options that every build of the game takes, the desktop's and the web
// page's alike: how long to run and how fast the clock goes, the network, a scenario script,
// a level to go straight to and the run's hash. Each program adds its own beside them.

#include <CLI/CLI.hpp>
#include <string>

namespace app {

struct GameOptions {
  double seconds = -1;  // negative: no end
  double frameTime = 1.0 / 60.0;
  std::string online;  // empty: the device settings
  std::string scriptPath;
  int level = 0;  // 0: the menu as usual
  int truck = 0;
  bool printHash = false;
};

/// Defines the shared options on `app`, parsed into `options`; `scriptHelp` says where the
/// program takes a script from and what it keeps of a scripted run.
void addGameOptions(CLI::App& app, GameOptions& options, const std::string& scriptHelp);

}  // namespace app
