/*
 * Registers the shared options with CLI11, which writes the parsed values into the caller's
 * GameOptions, so that object must live until parsing is done. An absent option keeps its default
 * without being checked, which lets -1 seconds and level 0 stand for "not given" although both lie
 * outside the accepted ranges.
 */
#include "app/game_options.h"

#include "app/number_option.h"
#include "scenes/level_file.h"

namespace app {

namespace {
constexpr double kMaxRunSeconds = 1'000'000;  // about eleven and a half days
// Near 1,000,000 seconds neighbouring doubles are about 1.2e-10 apart, so adding 0.0001 still
// changes the sum.
constexpr double kMinFrameSeconds = 0.0001;   // 10,000 frames a second
constexpr double kMaxFrameSeconds = 1;
}  // namespace

void addGameOptions(CLI::App& app, GameOptions& options, const std::string& scriptHelp) {
  // A frame must move the clock: the shortest frame time still adds up over the longest run.
  app.add_option("--seconds", options.seconds,
                 "Stop after this many seconds on the run's real clock")
      ->check(command_line::numberIn(0, kMaxRunSeconds, "seconds"));
  app.add_option("--frame-time", options.frameTime,
                 "Seconds each simulated frame takes (default 1/60)")
      ->check(command_line::numberIn(kMinFrameSeconds, kMaxFrameSeconds, "seconds"));
  // The programs dereference parseReachability()'s result without a test and rely on this check,
  // so a name added here must be known there too.
  app.add_option(
         "--online", options.online,
         "Network reachability: none, carrier or lan (default: the device settings, else lan)")
      ->check(CLI::IsMember({"none", "carrier", "lan"}));
  app.add_option("--script", options.scriptPath, scriptHelp);
  // One count feeds both the help text and the check, so they cannot disagree.
  const int levels = levelCount();
  app.add_option("--level", options.level,
                 "Go straight from the boot scene to level N (1 to " + std::to_string(levels) +
                     "), as if chosen in the menu")
      ->check(CLI::Range(1, levels));
  app.add_option("--truck", options.truck,
                 "With --level: the showroom truck to drive, 0 to 2 (default 0)")
      ->check(CLI::Range(0, 2));
  app.add_flag("--hash", options.printHash,
               "At the end, print \"Run hash: H\": a fingerprint of the log, the saved values "
               "and the objects' poses, equal for runs that did the same");
}

}  // namespace app
