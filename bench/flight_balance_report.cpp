// The balance report of the aeroplane levels: the flying bot flies each of the eight, with
// the on-screen controls and then with the keyboard alone, and the report prints how each
// flight ended and the fuel left in the tank, the figure the levels' briefs budget (at least
// a fifth of a tank on levels 1 and 2, little to spare on 14). Each level is also a
// benchmark whose counters carry the same figures (fuel_left, flight_s), so the report can
// be read as JSON with --benchmark_format=json.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bots/flight_balance.h"
#include "platform/core/log.h"

namespace {

void BM_FlightBalance(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bots::FlyingBotSettings settings;
  settings.keysOnly = state.range(1) != 0;
  bots::FlightBalance b;
  for (auto _ : state) b = bots::flyForBalance(level, settings);
  if (!b.completed) state.SkipWithError(bots::describe(b).c_str());
  state.counters["fuel_left"] = b.fuelLeft;
  state.counters["flight_s"] = b.seconds;
  state.SetLabel(settings.keysOnly ? "keys" : "axes");
}

void levels(benchmark::internal::Benchmark* b) {
  for (int keys : {0, 1})
    for (int level : bots::kAeroplaneLevels) b->Args({level, keys});
}
BENCHMARK(BM_FlightBalance)->Apply(levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::log::setEcho(false);
  std::printf("Fuel left when the flying bot lands (1.00 = a full tank, 100 s of flight)\n");
  for (bool keys : {false, true}) {
    bots::FlyingBotSettings settings;
    settings.keysOnly = keys;
    std::printf("%s\n", keys ? "with the keyboard alone:" : "with the on-screen controls:");
    for (int level : bots::kAeroplaneLevels)
      std::printf("  %s\n", bots::describe(bots::flyForBalance(level, settings)).c_str());
  }
  std::fflush(stdout);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
