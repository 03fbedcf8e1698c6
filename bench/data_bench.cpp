// Reading the data files: checking a level and reading a screen layout, from JSON already
// parsed, so the figures are the readers' own cost (the level builder waits on them when a
// level starts, with the screen dark).
//
// Target: a level well under a frame (1 ms) to check.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/ui/screen_layout.h"
#include "scenes/level_file.h"

namespace {

Palette shippedPalette() {
  Palette palette;
  const engine::JsonLoad file = engine::loadAssetJson(kPaletteFile);
  if (file.value)
    for (const auto& [name, value] : file.value->items())
      if (auto c =
              value.is_string() ? engine::colorFromHex(value.get<std::string>()) : std::nullopt)
        palette.emplace_back(name, *c);
  return palette;
}

/// Checks and reads level `state.range(0)` (sound), as the level loader does after parsing.
void BM_CheckALevel(benchmark::State& state) {
  engine::log::setEcho(false);
  const int level = static_cast<int>(state.range(0));
  const engine::JsonLoad file = engine::loadAssetJson(levelFileName(level));
  if (!file.value) return state.SkipWithError(file.error.c_str());
  const Palette palette = shippedPalette();
  for (auto _ : state) {
    LevelParse parsed = parseLevel(*file.value, levelFileName(level), level, palette);
    if (!parsed.value) return state.SkipWithError(parsed.error.c_str());
    benchmark::DoNotOptimize(parsed.value->objects.data());
  }
}
BENCHMARK(BM_CheckALevel)->Arg(1)->Arg(3)->Arg(11)->Arg(14)->Unit(benchmark::kMicrosecond);

/// Reads the menu's layout file, the largest of the screens.
void BM_ReadTheMenuLayout(benchmark::State& state) {
  engine::log::setEcho(false);
  const engine::JsonLoad file = engine::loadAssetJson("menu/menu_layout.json");
  if (!file.value) return state.SkipWithError(file.error.c_str());
  for (auto _ : state) {
    engine::ScreenLayout layout = engine::ScreenLayout::parse(*file.value, "menu_layout.json");
    benchmark::DoNotOptimize(layout.usable());
  }
}
BENCHMARK(BM_ReadTheMenuLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
