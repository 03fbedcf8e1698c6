#pragma once
// A test engine on a simulated clock, with an in-memory preference store and captured log.
// Every service lives in the engine, so a test starts from a fresh world without resets.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::setPrefs(*game, &store);
    engine::log::setEcho(false);
  }
  ~EngineTest() override {
    game.reset();
    engine::log::setEcho(true);
  }

  /// Replaces the engine with a fresh one on the same store: a new run of the game.
  void freshEngine(engine::EngineConfig config = {}) {
    game = std::make_unique<engine::Engine>(config);
    engine::setPrefs(*game, &store);
  }

  /// Runs `n` frames of `seconds` each.
  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) game->frame(seconds);
  }
  /// Runs frames of `seconds` until `done` holds or `limit` frames have run; the count run.
  template <class F>
  int framesUntil(F&& done, int limit = 100000, double seconds = 1.0 / 60.0) {
    int n = 0;
    while (!done() && n < limit) {
      game->frame(seconds);
      ++n;
    }
    return n;
  }

  engine::MemoryPrefStore store;
  engine::LogCapture logs;
  std::unique_ptr<engine::Engine> game = std::make_unique<engine::Engine>();
};

}  // namespace testing_support
