// A game action killed at any write or sync of the store is found whole or not at all when
// the store is opened again: the purchase (alone, and as the player makes it with the
// showroom's buy button) never leaves the coins paid without the truck, a level completion
// never pays without opening the level, or the other way round, and a checkpoint's payment
// is never half written.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "flow/player_script.h"
#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "tests/platform/prefs/io_points.h"
#include "tests/platform/prefs/temp_dir.h"

namespace engine {
namespace {

using prefs_test::TempDir;

constexpr int kMaxPoints = 200;  // far more than any action here needs

struct Action {
  const char* name;
  std::function<void(PrefStore&)> before;       // the saved state the action starts from
  std::function<void(Engine&)> prepare;         // brings the game to the action (no kill yet)
  std::function<void(Engine&)> run;             // the action, on the engine's store
  std::function<bool(const PrefStore&)> none;   // the state shows none of the action
  std::function<bool(const PrefStore&)> whole;  // the state shows all of it
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

/// Clicks the button of the active object `name`; ends the child with 3 if there is none
/// that can be clicked.
void clickButton(Engine& e, const char* name) {
  Object* o = e.find(name);
  Button* button = o ? o->get<Button>() : nullptr;
  if (!button || !button->click()) ::_exit(3);
}

/// Runs the action in a child killed just before I/O point `n`; true when it was killed
/// there, false when it finished first.
bool runKilledAt(const std::string& path, const Action& action, int n) {
  const pid_t child = ::fork();
  if (child == 0) {
    log::setEcho(false);
    prefs_test::installIoPointCounter();
    auto store = SqlitePrefStore::open(path);
    if (!store) ::_exit(2);
    Engine game;
    setPrefs(game, store.get());
    if (action.prepare) action.prepare(game);
    prefs_test::killAtIoPoint(n);
    action.run(game);
    ::_exit(0);  // no orderly close: what returned must already be on disk
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
  const int code = WEXITSTATUS(status);
  EXPECT_TRUE(code == 0 || code == prefs_test::kKilledAtIoPoint) << "child exit " << code;
  return code == prefs_test::kKilledAtIoPoint;
}

class GameActionKill : public ::testing::TestWithParam<Action> {};

TEST_P(GameActionKill, LeavesTheWholeActionOrNoneOfIt) {
  const Action& action = GetParam();
  LogCapture log;
  int killedAt = 0;
  for (int n = 1; n <= kMaxPoints; ++n) {
    SCOPED_TRACE("killed before I/O point " + std::to_string(n));
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    {
      auto store = SqlitePrefStore::open(path);
      ASSERT_NE(store, nullptr);
      action.before(*store);
    }
    const bool killed = runKilledAt(path, action, n);
    auto store = SqlitePrefStore::open(path);
    ASSERT_NE(store, nullptr);
    if (killed) {
      EXPECT_TRUE(action.none(*store) || action.whole(*store)) << "a part of the action was kept";
      killedAt = n;
    } else {
      EXPECT_TRUE(action.whole(*store)) << "the finished action was not kept";
      break;
    }
  }
  EXPECT_GE(killedAt, 2) << "the action must pass through several I/O points";
  EXPECT_LT(killedAt, kMaxPoints) << "the action never finished";
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

INSTANTIATE_TEST_SUITE_P(
    , GameActionKill,
    ::testing::Values(
        Action{"Purchase",
               [](PrefStore& s) {
                 s.setInt("coins", 5000);
                 s.setInt("Truck0", 1);
               },
               nullptr, [](Engine& e) { SavedProgress::buyTruck(e, 1, 3500); },
               [](const PrefStore& s) { return s.getInt("coins") == 5000 && !s.hasKey("Truck1"); },
               [](const PrefStore& s) {
                 return s.getInt("coins") == 1500 && s.getInt("Truck1") == 1;
               }},
        Action{"VehicleLevelCompletion",
               [](PrefStore& s) {
                 s.setInt("coins", 100);
                 s.setInt("CurrentLevel", 2);
               },
               nullptr, [](Engine& e) { SavedProgress::recordLevelCompletion(e, 5, 750); },
               [](const PrefStore& s) {
                 return s.getInt("coins") == 100 && s.getInt("CurrentLevel") == 2 &&
                        !s.hasKey("level5");
               },
               [](const PrefStore& s) {
                 return s.getInt("coins") == 850 && s.getInt("CurrentLevel") == 5 &&
                        s.getInt("level5") == 5;
               }},
        // The player's purchase: the real menu, its showroom paged to truck 1 (1,500 coins),
        // and the buy button.
        Action{"ShowroomPurchase",
               [](PrefStore& s) {
                 s.setInt("coins", 5000);
                 s.setInt("Controlset", 1);
               },
               [](Engine& e) {
                 scenes::registerGameScenes(e);
                 e.use<InputService>();
                 e.loadScene(scenes::kMenu);
                 e.frame(1.0 / 60.0);
                 clickButton(e, "play");
                 for (int i = 0; i < 100; ++i) e.frame(1.0 / 60.0);  // the panel fade
                 clickButton(e, "right");
                 e.frame(1.0 / 60.0);
               },
               [](Engine& e) { clickButton(e, "BuyButton"); },
               [](const PrefStore& s) { return s.getInt("coins") == 5000 && !s.hasKey("Truck1"); },
               [](const PrefStore& s) {
                 return s.getInt("coins") == 3500 && s.getInt("Truck1") == 1;
               }},
        // What the mission rules do when the truck passes a checkpoint.
        Action{"CheckpointPayment", [](PrefStore& s) { s.setInt("coins", 40); }, nullptr,
               [](Engine& e) { SavedProgress::addCoins(e, PlayerScript::kCheckpointCoins); },
               [](const PrefStore& s) { return s.getInt("coins") == 40; },
               [](const PrefStore& s) { return s.getInt("coins") == 140; }}),
    [](const ::testing::TestParamInfo<Action>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
