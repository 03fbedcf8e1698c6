#pragma once
// The executable's choice of front end: the desktop window when a display is there (or
// --window asks for one), headless otherwise (or with --headless). Scripts run headless
// unless --window is given, so tests and bots stay off the screen.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "platform/gl/desktop.h"

namespace engine {
class Engine;
}

namespace app {

struct FrontEndOptions {
  bool window = false;
  bool headless = false;
  bool fullscreen = false;
  std::string size;        // "WxH"
  std::string screenshot;  // PNG of the last frame, written at the end of the run
  std::string record;      // scenario script of the player's input
};

void addFrontEndOptions(CLI::App& app, FrontEndOptions& options);

struct FrontEnd {
  std::unique_ptr<engine::gl::Desktop> desktop;  // null: headless
  int exitCode = 0;  // non-zero: bad options (2), the window could not be opened (5) or the
                     // recording cannot be written (6)
};

/// Opens the window when the options and the machine call for one. Errors (a window that
/// cannot be opened, bad options) are printed to `err` with exitCode set.
FrontEnd openFrontEnd(engine::Engine& game, const FrontEndOptions& options, bool scriptRun,
                      std::ostream& err);

/// Finishes the --record file and writes the --screenshot file when they were asked for;
/// returns an exit code (0 when fine, 6 when either could not be written).
int finishFrontEnd(FrontEnd& frontEnd, const FrontEndOptions& options, std::ostream& err);

}  // namespace app
