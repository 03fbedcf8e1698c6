// The menu's typer on long mission texts: the cost of typing one unit must not grow with
// the length of the text (each unit was once a conversion of the whole text).
//
// Target: the same cost per typed unit for a 100-byte and a 10 MB text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "menu/main_menu.h"
#include "menu/typer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace {

/// Types 100,000 units of a text of `state.range(0)` bytes, one Writer call at a time, after
/// the first (which converts the text once: about 5 ms a megabyte).
void BM_TypeUnitsOfALongText(benchmark::State& state) {
  engine::log::setEcho(false);
  mainmenu::resetClassValues();
  mainmenu::currentlevel = 1;
  const std::string text(static_cast<size_t>(state.range(0)), 'a');
  constexpr int kUnits = 100000;
  std::unique_ptr<engine::Engine> game;
  for (auto _ : state) {
    state.PauseTiming();
    game = std::make_unique<engine::Engine>();  // the last one goes here, untimed
    engine::Object& o = game->createObject("Typer");
    engine::Text& label = o.add<engine::Text>("");
    Typer& typer = o.add<Typer>();
    typer.TypingText = &label;
    typer.leveltext = {text};
    typer.Writer();  // the first unit converts the text, once
    state.ResumeTiming();
    for (int i = 0; i < kUnits; ++i) typer.Writer();
    benchmark::DoNotOptimize(label.text.data());
  }
  game.reset();
  state.SetItemsProcessed(state.iterations() * kUnits);
  mainmenu::resetClassValues();
}
// A fixed count: the untimed setup (converting a 10 MB text) would otherwise run for every
// one of the many short iterations the library asks for.
BENCHMARK(BM_TypeUnitsOfALongText)
    ->Arg(200 * 1000)
    ->Arg(10 * 1000 * 1000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
