// Speed of the SQLite preference store. The game holds its store alone, so a read is served
// from the table loaded at open (a map lookup, as in the in-memory store); a write is one
// synced SQLite transaction, so its figure is the device's sync time, and so is a whole
// purchase (two writes in one transaction).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace {

/// A store in a fresh folder under /tmp, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::vector<char> pattern{'/', 't', 'm', 'p', '/', 'p', 'b', 'e', 'n', 'c',
                              'h', '-', 'X', 'X', 'X', 'X', 'X', 'X', '\0'};
    const char* made = ::mkdtemp(pattern.data());
    if (made) dir_ = made;
    store_ = engine::SqlitePrefStore::open(dir_ + "/prefs.sqlite");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  engine::SqlitePrefStore* get() { return store_.get(); }

 private:
  std::string dir_;
  std::unique_ptr<engine::SqlitePrefStore> store_;
};

void BM_SqliteGetInt(benchmark::State& state) {
  BenchStore bench;
  engine::SqlitePrefStore* store = bench.get();
  if (!store) return state.SkipWithError("no store");
  for (int i = 0; i < 100; ++i) store->setInt("level" + std::to_string(i), i);
  store->setInt("coins", 750);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("coins"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetIntMissing(benchmark::State& state) {
  BenchStore bench;
  engine::SqlitePrefStore* store = bench.get();
  if (!store) return state.SkipWithError("no store");
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("CurrentLevel"));
}
BENCHMARK(BM_SqliteGetIntMissing);

void BM_SqliteHasKey(benchmark::State& state) {
  BenchStore bench;
  engine::SqlitePrefStore* store = bench.get();
  if (!store) return state.SkipWithError("no store");
  for (int i = 0; i <= 15; ++i) store->setInt("level" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store->hasKey("level7"));
}
BENCHMARK(BM_SqliteHasKey);

void BM_SqliteSetInt(benchmark::State& state) {
  BenchStore bench;
  engine::SqlitePrefStore* store = bench.get();
  if (!store) return state.SkipWithError("no store");
  int coins = 0;
  for (auto _ : state) store->setInt("coins", coins += 100);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

// A purchase: read the balance, write it and the truck, in one synced transaction.
void BM_SqlitePurchaseTransaction(benchmark::State& state) {
  BenchStore bench;
  engine::SqlitePrefStore* store = bench.get();
  if (!store) return state.SkipWithError("no store");
  int truck = 0;
  for (auto _ : state) {
    store->transaction([&] {
      store->setInt("coins", store->getInt("coins") + 1);
      store->setInt("Truck" + std::to_string(truck++ % 3), 1);
    });
  }
}
BENCHMARK(BM_SqlitePurchaseTransaction)->Unit(benchmark::kMicrosecond);

void BM_MemoryGetInt(benchmark::State& state) {
  engine::MemoryPrefStore store;
  for (int i = 0; i < 100; ++i) store.setInt("level" + std::to_string(i), i);
  store.setInt("coins", 750);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coins"));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace

BENCHMARK_MAIN();
