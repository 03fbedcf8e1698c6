// Building the scene's draw list (no window): N shapes and N sprites, each under a parent
// and a grandparent, in front of a camera. Arg 1 says whether every object moves between
// frames (its pose derived again) or all stand still (what was derived is kept and an
// object costs a compare, a cull and its place in a batch).
//
//   build/bench/extract_bench
//
// Reported: the time per object per extraction (s, with an SI prefix).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/scene_extract.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace {

void BM_ExtractScene(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  engine::Engine game;
  game.createObject("Camera").add<engine::Camera>().farClip = 1000;
  game.createObject("Sky").add<engine::Environment>();
  std::vector<engine::Object*> movers;
  const engine::PrimitiveShape kinds[] = {engine::PrimitiveShape::Box,
                                          engine::PrimitiveShape::Sphere,
                                          engine::PrimitiveShape::Cylinder};
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 40) - 20, z = 10 + static_cast<float>(i / 40);
    engine::Object& top = game.createObject("Group" + std::to_string(i));
    top.transform().setPosition({x, 0, z});
    top.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    engine::Object& mid = game.createObject("Part" + std::to_string(i));
    mid.setParent(&top);
    mid.transform().setLocalPosition({0, 1, 0});
    engine::Object& shape = game.createObject("Shape" + std::to_string(i));
    shape.setParent(&mid);
    shape.add<engine::ShapeRenderer>(kinds[i % 3], engine::Vec3{0.5f, 1, 0.5f},
                                     engine::Color{0.8f, 0.3f, 0.2f, 1});
    engine::Object& sprite = game.createObject("Sprite" + std::to_string(i));
    sprite.setParent(&mid);
    sprite.transform().setLocalPosition({0, 2, 0});
    auto& s = sprite.add<engine::SpriteRenderer>();
    s.sprite = i % 2 ? "coin" : "star";
    movers.push_back(&top);
  }
  game.frame(1.0 / 60);
  engine::render::SceneExtractor extractor;
  engine::render::SceneDrawList list;
  extractor.extract(game, 1280, 720, list);
  float step = 0;
  for (auto _ : state) {
    if (moving) {
      step += 0.001f;
      for (engine::Object* o : movers) o->transform().setLocalEulerAngles({0, step, 0});
    }
    extractor.extract(game, 1280, 720, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["objects"] = static_cast<double>(list.objects);
  state.counters["time_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2 * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtractScene)->ArgsProduct({{500, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
