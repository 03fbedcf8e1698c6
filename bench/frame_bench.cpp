// Frame time in the window at 1280 x 720: the menu, the showroom, every level in play, level 3
// at its start panel (as the browser benchmark measures it), a truck level with its clock
// running and a busy scene of hundreds of objects, drawn by whatever OpenGL the display offers
// (Mesa's software renderer under Xvfb here). Each iteration draws one frame and presents it; the
// game does not step, so every frame draws the same picture, except on the running level, where
// each iteration first steps the game a frame (its countdown and speed texts change as in play; the
// step is outside the submitting figure). Beside them, the time from opening the window to the
// first frame of the boot screen.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/frame_bench
//
// Reported per benchmark: frame time median and 95th percentile (ms), draw calls per frame,
// CPU time spent walking the scene and submitting the frame (ms, median).
// Targets: 95th percentile at most 16.7 ms, submission at most 1 ms.
//
// The *VsLimit benchmarks put a scene beside what the machine allows for it: the same
// frame's triangles baked into one buffer and drawn with ONE call (OneCallFrame), in the same
// window, alternating frame for frame. They report both medians and 95th percentiles and
// limit_ratio, the real frame's median over the limit's (1 would be the limit itself).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gl/desktop.h"
#include "platform/gl/one_call_frame.h"
#include "platform/input/input_service.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/shape_renderer.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"

namespace {

/// The game in a 1280 x 720 window that draws only when asked.
struct Game {
  engine::MemoryPrefStore store;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::unique_ptr<engine::SimulatedAdSdks> ads;
  std::unique_ptr<engine::gl::Desktop> desktop;

  Game() {
    engine::setPrefs(*engine, &store);
    scenes::registerGameScenes(*engine);
    engine->use<engine::InputService>();
    ads =
        std::make_unique<engine::SimulatedAdSdks>(*engine, engine::simulatedAdsConfigOrDefaults());
    engine::gl::DesktopOptions o;
    o.window.vsync = false;
    o.drawFrames = false;
    o.sound = false;
    std::string error;
    desktop = engine::gl::Desktop::open(*engine, o, error);
    if (!desktop) std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
  }
  ~Game() {
    desktop.reset();
    ads.reset();
    engine.reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
  }
  void click(const char* name) {
    auto found = engine::script::findObject(*engine, name);
    if (auto* b = found.object ? found.object->get<engine::Button>() : nullptr) b->click();
    frames(150);
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void measureFrames(benchmark::State& state, Game& game, bool stepGame = false,
                   const std::function<void(int)>& beforeDrawing = {}) {
  if (!game.desktop) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  std::vector<double> frameMs, submitMs;
  int drawCalls = 0, objects = 0;
  for (auto _ : state) {
    if (stepGame) game.engine->frame(1.0 / 60.0);
    if (beforeDrawing) beforeDrawing(static_cast<int>(frameMs.size()));
    const auto start = std::chrono::steady_clock::now();
    game.desktop->render();
    game.desktop->present();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    submitMs.push_back(game.desktop->lastFrame().submitSeconds * 1000.0);
    drawCalls = game.desktop->lastFrame().drawCalls;
    objects = game.desktop->lastFrame().sceneObjects + game.desktop->lastFrame().uiElements;
  }
  state.counters["frame_p50_ms"] = percentile(frameMs, 0.5);
  state.counters["frame_p95_ms"] = percentile(frameMs, 0.95);
  state.counters["submit_p50_ms"] = percentile(submitMs, 0.5);
  state.counters["draw_calls"] = drawCalls;
  state.counters["objects"] = objects;
}

/// The game's frame and its one-call limit, alternating; the iteration's time is the game's.
void measureAgainstLimit(benchmark::State& state, Game& game) {
  if (!game.desktop) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  game.desktop->render();
  engine::gl::OneCallFrame limit(game.desktop->lastSceneList());
  if (!limit.ok()) {
    state.SkipWithError(limit.error().c_str());
    return;
  }
  const int w = game.desktop->window().width(), h = game.desktop->window().height();
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  };
  std::vector<double> frameMs, limitMs;
  for (auto _ : state) {
    auto start = Clock::now();
    game.desktop->render();
    game.desktop->present();
    frameMs.push_back(ms(start));
    state.SetIterationTime(frameMs.back() / 1000.0);
    start = Clock::now();
    limit.draw(w, h);
    game.desktop->present();
    limitMs.push_back(ms(start));
  }
  state.counters["frame_p50_ms"] = percentile(frameMs, 0.5);
  state.counters["frame_p95_ms"] = percentile(frameMs, 0.95);
  state.counters["limit_p50_ms"] = percentile(limitMs, 0.5);
  state.counters["limit_p95_ms"] = percentile(limitMs, 0.95);
  state.counters["limit_ratio"] =
      percentile(frameMs, 0.5) / std::max(percentile(limitMs, 0.5), 1e-6);
  state.counters["draw_calls"] = game.desktop->lastFrame().drawCalls;
  state.counters["objects"] = game.desktop->lastFrame().sceneObjects;
  state.counters["triangles"] = static_cast<double>(limit.triangles());
}

/// Level `level` with the first truck at its start panel.
void openLevel(Game& game, int level) {
  scenes::resetClassValues();
  mainmenu::currentlevel = level;
  mainmenu::currentTruck = 0;
  game.engine->loadScene(scenes::kGameplay);
  game.frames(2);
}

/// Level `level` in play: its start panel's OK pressed and the panel's fade over (2.5 s on).
void startLevel(Game& game, int level) {
  openLevel(game, level);
  auto found = engine::script::findObject(*game.engine, "StartOK");
  if (auto* b = found.object ? found.object->get<engine::Button>() : nullptr) b->click();
  game.frames(150);
}

void BM_MenuVsLimit(benchmark::State& state) {
  Game game;
  if (game.desktop) {
    game.engine->loadScene(scenes::kMenu);
    game.frames(150);
  }
  measureAgainstLimit(state, game);
}
BENCHMARK(BM_MenuVsLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

/// Level 3, and level 9: the level with the most objects, in play.
void BM_LevelVsLimit(benchmark::State& state) {
  Game game;
  if (game.desktop) startLevel(game, static_cast<int>(state.range(0)));
  measureAgainstLimit(state, game);
}
BENCHMARK(BM_LevelVsLimit)
    ->Arg(3)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

/// Level 3 at its start panel (and so through the panel's fade once OK is pressed): the
/// panel's 800 x 480 picture is blended over the scene and the heads-up display.
void BM_LevelStartVsLimit(benchmark::State& state) {
  Game game;
  if (game.desktop) {
    openLevel(game, static_cast<int>(state.range(0)));
    game.frames(148);
  }
  measureAgainstLimit(state, game);
}
BENCHMARK(BM_LevelStartVsLimit)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

/// Every level in play.
void BM_LevelFrame(benchmark::State& state) {
  Game game;
  if (game.desktop) startLevel(game, static_cast<int>(state.range(0)));
  measureFrames(state, game);
}
BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, 15)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

void BM_MenuFrame(benchmark::State& state) {
  Game game;
  if (game.desktop) {
    game.engine->loadScene(scenes::kMenu);
    game.frames(150);
  }
  measureFrames(state, game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_ShowroomFrame(benchmark::State& state) {
  Game game;
  if (game.desktop) {
    game.engine->loadScene(scenes::kMenu);
    game.frames(150);
    game.click("play");
  }
  measureFrames(state, game);
}
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// Level 3 after its start panel's OK, the game running: the heads-up display's texts change.
void BM_LevelRunningFrame(benchmark::State& state) {
  scenes::resetClassValues();
  Game game;
  if (game.desktop) {
    mainmenu::currentlevel = 3;
    mainmenu::currentTruck = 0;
    game.engine->loadScene(scenes::kGameplay);
    game.frames(2);
    game.click("StartOK");
  }
  measureFrames(state, game, true);
  scenes::resetClassValues();
}
BENCHMARK(BM_LevelRunningFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// Level 3 (a truck level) as chosen in the menu with the first truck, its start panel up:
/// the picture the browser benchmark (bench/web_frame_bench.mjs) measures beside this one.
void BM_Level3Frame(benchmark::State& state) {
  scenes::resetClassValues();
  Game game;
  if (game.desktop) {
    mainmenu::currentlevel = 3;
    mainmenu::currentTruck = 0;
    engine::prefs(*game.engine).setInt(SavedProgress::kLevel, 3);
    game.engine->loadScene(scenes::kGameplay);
    game.frames(150);
  }
  measureFrames(state, game);
  scenes::resetClassValues();
}
BENCHMARK(BM_Level3Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// Level 1 after its start panel's OK, the game running, its speed and altitude readings new
/// every frame as in a climb: texts that change every frame.
void BM_FlightReadingsFrame(benchmark::State& state) {
  scenes::resetClassValues();
  Game game;
  engine::Text* speed = nullptr;
  engine::Text* altitude = nullptr;
  if (game.desktop) {
    mainmenu::currentlevel = 1;
    game.engine->loadScene(scenes::kGameplay);
    game.frames(2);
    game.click("StartOK");
    auto text = [&game](const char* name) {
      auto found = engine::script::findObject(*game.engine, name);
      return found.object ? found.object->get<engine::Text>() : nullptr;
    };
    speed = text("AirUI/FlightGauges/Speed");
    altitude = text("AirUI/FlightGauges/altitude");
    if (!speed || !altitude) {
      state.SkipWithError("no speed and altitude readings on level 1");
      return;
    }
  }
  measureFrames(state, game, true, [&](int frame) {
    speed->text = fmt::format("{:.2f} km/h", 80.0 + 0.37 * frame);
    altitude->text = fmt::format("{:.2f} m", 10.0 + 0.11 * frame);
  });
  scenes::resetClassValues();
}
BENCHMARK(BM_FlightReadingsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// From opening the window (pictures, font, programs) to the first frame of the boot screen
/// drawn and presented.
void BM_StartToFirstFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Game game;
    if (!game.desktop) {
      state.SkipWithError("no window (run under xvfb-run)");
      return;
    }
    game.engine->loadScene(scenes::kBoot);
    game.frames(1);
    game.desktop->render();
    game.desktop->present();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ms.push_back(seconds * 1000.0);
    state.SetIterationTime(seconds);  // closing the window is not part of it
  }
  std::sort(ms.begin(), ms.end());
  state.counters["first_frame_p50_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

/// A field of `count` shapes of every kind in front of the camera, under sky, light and fog:
/// the draw calls stay a handful whatever the count.
void BM_BusySceneFrame(benchmark::State& state) {
  Game game;
  if (game.desktop) {
    engine::Engine& e = *game.engine;
    engine::Object& cam = e.createObject("Camera");
    cam.add<engine::Camera>();
    cam.transform().setPosition({0, 12, -40});
    cam.transform().setRotation(engine::Quat::euler({15, 0, 0}));
    e.createObject("Sun").add<engine::DirectionalLight>();
    e.createObject("Sky").add<engine::Environment>();
    const int count = static_cast<int>(state.range(0));
    const engine::PrimitiveShape kinds[] = {
        engine::PrimitiveShape::Box, engine::PrimitiveShape::Sphere,
        engine::PrimitiveShape::Cylinder, engine::PrimitiveShape::Cone};
    for (int i = 0; i < count; ++i) {
      engine::Object& o = e.createObject("Thing" + std::to_string(i));
      o.add<engine::ShapeRenderer>(
          kinds[i % 4], engine::Vec3{1.5f, 2.5f, 1.5f},
          engine::Color{0.2f + 0.6f * static_cast<float>(i % 7) / 7.0f, 0.5f, 0.3f, 1.0f});
      o.transform().setPosition(
          {static_cast<float>(i % 25) * 3.0f - 36.0f, 1.0f, static_cast<float>(i / 25) * 3.0f});
    }
    engine::Object& ground = e.createObject("Ground");
    ground.add<engine::ShapeRenderer>(engine::PrimitiveShape::Plane, engine::Vec3{400, 1, 400},
                                      engine::Color{0.3f, 0.6f, 0.3f, 1.0f});
    game.frames(2);
  }
  measureFrames(state, game);
}
BENCHMARK(BM_BusySceneFrame)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);  // the figures are for Mesa's software renderer
  engine::log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
