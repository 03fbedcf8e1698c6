// The balance report, trucks: the driving bot plays each of the seven vehicle levels with each
// showroom truck, and the report prints the countdown it had left, as seconds and as a share,
// beside the share the level's brief asks for. Not a speed goal: a table to read when the
// handling or a level's geometry changes.
//
//   build/bench/truck_balance_report            all levels, all trucks
//   build/bench/truck_balance_report 13 15      only those levels
//
// Exit code 0 when the bot completed every run, 1 when one failed, 2 for a bad argument.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bots/truck_balance.h"
#include "platform/core/log.h"

namespace {

const char* kTruckNames[] = {"Hauler", "Ranger", "Titan"};

int parseLevels(int argc, char** argv, std::vector<int>& levels) {
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const long level = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || bots::truckBand(static_cast<int>(level)).high <= 0) {
      std::fprintf(
          stderr,
          "truck_balance_report: \"%s\" is not a vehicle level (3, 5, 7, 9, 11, 13 or 15)\n",
          argv[i]);
      return 2;
    }
    levels.push_back(static_cast<int>(level));
  }
  if (levels.empty()) levels = bots::truckLevels();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  if (int bad = parseLevels(argc, argv, levels)) return bad;
  engine::log::setEcho(false);
  std::printf("Trucks: time left when the driving bot completes the level\n");
  std::printf("%-6s %-7s %10s %12s %8s %12s\n", "level", "truck", "left (s)", "countdown", "left",
              "brief band");
  bool allCompleted = true;
  for (int level : levels) {
    const bots::Band band = bots::truckBand(level);
    // Level 11 brings its own bus: the chosen truck does not drive it.
    const int trucks = level == 11 ? 1 : 3;
    for (int truck = 0; truck < trucks; ++truck) {
      const bots::TruckRun run = bots::runTruckLevel(level, truck);
      allCompleted = allCompleted && run.completed;
      const std::string who = level == 11 ? "Bus" : kTruckNames[truck];
      const float share = run.share();
      std::printf("%-6d %-7s %10.1f %12.0f %7.1f%% %5.0f-%.0f%% %s\n", level, who.c_str(),
                  run.secondsLeft, run.countdown, 100.0f * share, 100.0f * band.low,
                  100.0f * band.high,
                  !run.completed      ? "NOT COMPLETED"
                  : band.holds(share) ? "in band"
                  : share > band.high ? "too easy"
                                      : "too tight");
    }
  }
  return allCompleted ? 0 : 1;
}
