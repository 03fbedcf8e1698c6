// Engine core benchmarks: the cost of a frame per active behaviour, heap allocations in a
// steady-state frame, finding by tag against scene size, building a scene, and walking the
// running components of one type (each<T> over its own list against findAll<T>'s scan).
//
// Targets: at most 20 ns of engine overhead per active behaviour per frame, and within 1.2
// times the bare loop of virtual calls (bench/support) at 1k, 10k and 100k behaviours; no
// allocation in a steady-state frame; find-by-tag cost independent of the scene size.
//
// After the benchmarks, the frame with N active behaviours is timed again beside the bare
// loop, in alternating batches of the same sitting, and the table prints both with the ratio.
//
// Every heap allocation of the process is counted by the replacement operator new below;
// a benchmark reports the allocations made inside its timed loop per iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/support/alternating_medians.h"
#include "bench/support/bare_behaviours.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

void* countedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// Out of line, so the compiler does not pair an inlined malloc with an inlined free and
// warn about a new/free mismatch.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = countedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = countedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  if (void* p = countedAlignedAlloc(size, align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  if (void* p = countedAlignedAlloc(size, align)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A behaviour whose frame step does almost nothing.
class Ticker : public engine::Component {
 public:
  void onFrame() override { ++ticks; }
  uint32_t ticks = 0;
};

/// A component with no per-frame hook: it should cost nothing per frame.
class Idle : public engine::Component {};

/// Uses every per-frame feature once in a while: after-frame and physics steps, a
/// repeating call, a call it re-arms itself and three kinds of routine.
class Busy : public engine::Component {
 public:
  std::span<const engine::Method> methods() const override {
    static constexpr engine::Method list[] = {engine::method<&Busy::Repeat>("Repeat"),
                                              engine::method<&Busy::Rearm>("Rearm")};
    return list;
  }
  void onStart() override {
    invokeRepeating("Repeat", 0.05f, 0.1f);
    invoke("Rearm", 0.03f);
    startRoutine(everyFrame());
    startRoutine(everyFewSeconds());
    startRoutine(atTheEnd());
  }
  void onFrame() override { ++n; }
  void onAfterFrame() override { ++n; }
  void onPhysicsStep() override { ++n; }
  void Repeat() { ++n; }
  void Rearm() {
    ++n;
    invoke("Rearm", 0.03f);
  }
  engine::Routine everyFrame() {
    for (;;) {
      ++n;
      co_await engine::NextFrame{};
    }
  }
  engine::Routine everyFewSeconds() {
    for (;;) {
      ++n;
      co_await engine::WaitSeconds{0.07f};
    }
  }
  engine::Routine atTheEnd() {
    for (;;) {
      ++n;
      co_await engine::EndOfFrame{};
    }
  }
  uint64_t n = 0;
};

class NullService : public engine::EngineService {
 public:
  void physicsStep(float) override { ++calls; }
  void input() override { ++calls; }
  void update() override { ++calls; }
  void draw() override { ++calls; }
  uint64_t calls = 0;
};

/// Reports the allocations made since `before`, per iteration.
void reportAllocations(benchmark::State& state, uint64_t before) {
  const uint64_t made = g_allocations.load() - before;
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

template <class C>
void fillFlat(engine::Engine& e, int64_t count) {
  for (int64_t i = 0; i < count; ++i) e.createObject("o" + std::to_string(i)).add<C>();
}

// Frame cost with N active behaviours; ns_per_component is the whole frame divided by N.
void BM_FrameWithActiveBehaviours(benchmark::State& state) {
  engine::log::setEcho(false);
  const int64_t n = state.range(0);
  engine::Engine e;
  fillFlat<Ticker>(e, n);
  for (int i = 0; i < 3; ++i) e.frame(kFrame);  // starts done, lists compacted
  const uint64_t before = g_allocations.load();
  for (auto _ : state) e.frame(kFrame);
  reportAllocations(state, before);
  // Seconds per component per frame, printed with an SI prefix ("4.2ns").
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Arg(100000);

// Components without a per-frame hook: the frame should not grow with them.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::log::setEcho(false);
  engine::Engine e;
  fillFlat<Idle>(e, state.range(0));
  for (int i = 0; i < 3; ++i) e.frame(kFrame);
  const uint64_t before = g_allocations.load();
  for (auto _ : state) e.frame(kFrame);
  reportAllocations(state, before);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(100000);

// A steady-state frame using every per-frame feature: frame, after-frame and physics steps,
// repeating and re-armed deferred calls, NextFrame / WaitSeconds / EndOfFrame routines,
// a service, and lookups by tag and name.
void BM_SteadyStateFrameAllocations(benchmark::State& state) {
  engine::log::setEcho(false);
  NullService service;
  {
    engine::Engine e;
    e.addService(service);
    fillFlat<Ticker>(e, 1000);
    for (int i = 0; i < 200; ++i) {
      auto& o = e.createObject("busy" + std::to_string(i));
      o.setTag(i % 2 ? "Enemy" : "Coin");
      o.add<Busy>();
    }
    e.createObject("Player").setTag("Player");
    for (int i = 0; i < 300; ++i) e.frame(kFrame);  // every wait and call has cycled
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
      e.frame(kFrame);
      benchmark::DoNotOptimize(e.findWithTag("Player"));
      benchmark::DoNotOptimize(e.find("busy7"));
    }
    reportAllocations(state, before);
    e.removeService(service);
  }
}
BENCHMARK(BM_SteadyStateFrameAllocations);

// The tagged object among many untagged and otherwise tagged ones, made last.
void BM_FindWithTag(benchmark::State& state) {
  engine::log::setEcho(false);
  const int64_t n = state.range(0);
  engine::Engine e;
  for (int64_t i = 0; i + 1 < n; ++i) {
    auto& o = e.createObject("o" + std::to_string(i));
    if (i % 3 == 0) o.setTag("Enemy");
  }
  e.createObject("Player").setTag("Player");
  const uint64_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(e.findWithTag("Player"));
  reportAllocations(state, before);
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(100000);

class Counted : public engine::Component, public engine::Listed<Counted> {
 public:
  int weight = 1;
};

// The running components of one type among N objects with three other components each,
// every tenth object holding one: findAll<T> (arg 0) scans them all, each<T> (arg 1) walks
// the type's own list. A camera or panel lookup does this every frame.
void BM_WalkOneType(benchmark::State& state) {
  engine::log::setEcho(false);
  const int64_t n = state.range(0);
  const bool dense = state.range(1) != 0;
  engine::Engine e;
  for (int64_t i = 0; i < n; ++i) {
    auto& o = e.createObject("o" + std::to_string(i));
    o.add<Idle>();
    o.add<Idle>();
    if (i % 10 == 0) o.add<Counted>();
    o.add<Idle>();
  }
  const uint64_t before = g_allocations.load();
  for (auto _ : state) {
    int sum = 0;
    if (dense) {
      for (const Counted& l : e.each<Counted>()) sum += l.weight;
    } else {
      for (const Counted* l : e.findAll<Counted>()) sum += l->weight;
    }
    benchmark::DoNotOptimize(sum);
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_WalkOneType)->ArgsProduct({{1000, 10000}, {0, 1}});

void registerBigScene(engine::Engine& e, int objects) {
  e.registerScene(0, [](engine::Engine&) {});
  // Roots of ten: one root and nine children, every tenth object tagged.
  e.registerScene(1, [objects](engine::Engine& en) {
    engine::Object* root = nullptr;
    for (int i = 0; i < objects; ++i) {
      auto& o = en.createObject("o" + std::to_string(i), i % 10 ? root : nullptr);
      if (i % 10 == 0) {
        root = &o;
        o.setTag("Group");
      }
      o.add<Ticker>();
    }
  });
}

// Building and activating a scene of N objects (each with a behaviour), from an empty one.
void BM_BuildAndActivateScene(benchmark::State& state) {
  engine::log::setEcho(false);
  engine::Engine e;
  registerBigScene(e, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    e.loadScene(0);
    state.ResumeTiming();
    e.loadScene(1);
  }
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_BuildAndActivateScene)->Arg(10000)->Unit(benchmark::kMillisecond);

// Tearing a scene of N objects down (loading an empty scene over it).
void BM_TearDownScene(benchmark::State& state) {
  engine::log::setEcho(false);
  engine::Engine e;
  registerBigScene(e, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    e.loadScene(1);
    state.ResumeTiming();
    e.loadScene(0);
  }
}
BENCHMARK(BM_TearDownScene)->Arg(10000)->Unit(benchmark::kMillisecond);

// The engine beside the bare loop ------------------------------------------------------------

/// The engine of BM_FrameWithActiveBehaviours, one frame a call.
class EngineFrames {
 public:
  explicit EngineFrames(size_t behaviours) {
    fillFlat<Ticker>(engine_, static_cast<int64_t>(behaviours));
    for (int i = 0; i < 3; ++i) engine_.frame(kFrame);
  }
  void frame() { engine_.frame(kFrame); }

 private:
  engine::Engine engine_;
};

void printBesideTheBareLoop() {
  engine::log::setEcho(false);
  std::printf(
      "\nFrame cost per active behaviour beside the bare loop of virtual calls (ns, medians of "
      "15 alternating batches)\n");
  std::printf("%8s %8s %12s %12s %14s %14s\n", "n", "engine", "bare packed", "bare spread",
              "engine/packed", "engine/spread");
  for (size_t n : {size_t{1000}, size_t{10000}, size_t{100000}}) {
    EngineFrames engineFrames(n);
    bench_support::BareBehaviours packed(n, true);
    bench_support::BareBehaviours spread(n, false);
    // About 20 ms of work a batch.
    const size_t frames = std::max<size_t>(20, 20'000'000 / (n * 2));
    const std::vector<double> m =
        bench_support::alternatingMedians(frames, n, 15, engineFrames, packed, spread);
    std::printf("%8zu %8.3f %12.3f %12.3f %13.2fx %13.2fx\n", n, m[0], m[1], m[2], m[0] / m[1],
                m[0] / m[2]);
    benchmark::DoNotOptimize(packed.ticks() + spread.ticks());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printBesideTheBareLoop();
  return 0;
}
