#pragma once
// A level played headless from its start panel, for the bots' reports: a fresh engine on an
// in-memory store with the game's scenes, the level loaded as if chosen in the menu and its
// start panel's OK pressed. The class-wide values are put back when it starts and when it ends,
// so runs follow each other in one process.
//
//   bots::LevelSession session(3, /*truck=*/1);
//   if (!session.started()) ...;        // the level has no start panel to press
//   while (!session.over()) session.frame();

#include <memory>

#include "platform/core/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace bots {

class LevelSession {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// `prepare` may write to the store before the level loads (saved control schemes, say).
  explicit LevelSession(int level, int truck = 0, void (*prepare)(engine::PrefStore&) = nullptr);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  /// Whether the start panel's OK was pressed (play has begun).
  bool started() const { return started_; }
  engine::Engine& game() { return *game_; }
  void frame() { game_->frame(kFrame); }

  /// Whether the named object is shown.
  bool shown(const char* name);
  /// The level has ended: completed (completion or rating panel) or failed.
  bool completed() { return shown("LevelCompletePanel") || shown("RateusPanel"); }
  bool failed() { return shown("FailPannel"); }
  bool over() { return completed() || failed(); }

 private:
  engine::MemoryPrefStore store_;
  std::unique_ptr<engine::Engine> game_;
  bool started_ = false;
};

}  // namespace bots
