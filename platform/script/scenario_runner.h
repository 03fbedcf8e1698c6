#pragma once
// Runs a parsed scenario against an engine whose scenes are registered.
//   - Commands up to the first `frames` or `wait` run before the start scene is loaded;
//     that command first loads it, so its objects are created and enabled, and then runs
//     the frames.
//   - Frames run on a simulated clock of `frameSeconds` each; `wait S` runs frames until S
//     more seconds have passed on the engine's real clock.
//   - Once the game has asked to quit, `frames` and `wait` run no more frames (the
//     application has ended) but checks still run.
// The exit code: 0 when the script reaches its end, 1 when a check or a click fails, 2 for a
// bad script: a parse error, no commands at all, a `wait` longer than kMaxFramesPerCommand
// frames (these three before anything runs), an ambiguous name, or a `screenshot` onto a
// kept file (the store, an asset: nothing is written); 6 (kExitOutputNotWritten) when a
// `screenshot` file cannot be written.
// Messages go to `out` ("line N: expected ..., found ..."), with control characters and
// invalid UTF-8 escaped (display_text.h).
//
// The caller installs the preference store and an InputService on the engine (the runner
// queues input; the service applies it).

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/engine.h"
#include "platform/script/scenario.h"

namespace engine::script {

struct RunOptions {
  double frameSeconds = 1.0 / 60.0;
  int startScene = 0;
};

struct RunResult {
  int exitCode = 0;
  int line = 0;         // the line that failed (0 when none)
  std::string message;  // what was expected and what was found
};

RunResult runScenario(const Scenario& scenario, Engine& engine, std::ostream& out,
                      RunOptions options = {});

/// Scripts are short; a larger file is refused.
inline constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

/// Reads and runs the file at `path`; a file that is missing, not a regular file, larger
/// than kMaxScriptBytes or unreadable exits 2.
RunResult runScenarioFile(const std::string& path, Engine& engine, std::ostream& out,
                          RunOptions options = {});

}  // namespace engine::script
