// A SQLite store another program has locked (a write transaction held open): a commit waits
// only a few milliseconds, the values are held and seen by reads, and they reach the file,
// whole, as soon as it is free; a run that ends with them unsaved says so.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/io_points.h"
#include "tests/platform/prefs/raw_sqlite.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

using prefs_test::HeldWriteLock;
using prefs_test::inCountingChild;
using prefs_test::TempDir;

class PrefsSqliteLocked : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefStore> reopen() {
    store_.reset();
    store_ = SqlitePrefStore::open(path_);
    EXPECT_NE(store_, nullptr);
    return std::move(store_);
  }

  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite");
  LogCapture log_;
  std::unique_ptr<SqlitePrefStore> store_ = SqlitePrefStore::open(path_);
};

TEST_F(PrefsSqliteLocked, HeldWriteIsSeenAndReachesTheFileWithTheNextWrite) {
  testing_support::expectErrorLine("writing \"coins\" failed (database is locked)");
  store_->setInt("coins", 100);
  {
    HeldWriteLock lock(path_);
    store_->setInt("coins", 200);
    ASSERT_EQ(log_.errors(), 1u) << ::testing::PrintToString(log_.texts());
    EXPECT_NE(log_.lines()[0].text.find("writing \"coins\" failed"), std::string::npos)
        << log_.lines()[0].text;
    EXPECT_EQ(store_->getInt("coins"), 200);
    EXPECT_EQ(store_->getFloat("coins", -1.0f), -1.0f);
    EXPECT_TRUE(store_->hasKey("coins"));
    store_->setInt("Truck1", 1);  // still locked: held too, not logged again
    EXPECT_EQ(log_.errors(), 1u);
  }
  store_->setString("level0", "unlocked");  // succeeds, and takes the held values along
  EXPECT_TRUE(log_.contains("the held values are saved"));
  auto store = reopen();
  EXPECT_EQ(store->getInt("coins"), 200);
  EXPECT_EQ(store->getInt("Truck1"), 1);
  EXPECT_EQ(store->getString("level0"), "unlocked");
  EXPECT_EQ(log_.errors(), 1u) << ::testing::PrintToString(log_.texts());
}

TEST_F(PrefsSqliteLocked, LaterWriteOfTheSameKeyReplacesTheHeldValue) {
  testing_support::expectErrorLine("writing \"TruckControl\" failed (database is locked)");
  {
    HeldWriteLock lock(path_);
    store_->setInt("TruckControl", 2);
  }
  store_->setString("TruckControl", "text now");
  EXPECT_EQ(store_->getString("TruckControl"), "text now");
  EXPECT_EQ(store_->getInt("TruckControl", -1), -1);
  auto store = reopen();
  EXPECT_EQ(store->getString("TruckControl"), "text now");
  EXPECT_EQ(log_.errors(), 1u);
}

// A commit used to wait for the whole second of SQLite's busy timeout, in the middle of a
// frame, on every write. The bound here is loose; the point is that it is not that second.
TEST_F(PrefsSqliteLocked, ACommitNeverWaitsLongForTheLock) {
  testing_support::expectErrorLine("writing \"coins\" failed (database is locked)");
  HeldWriteLock lock(path_);
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    store_->setInt("coins", i);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(200)) << "write " << i;
  }
  EXPECT_EQ(store_->getInt("coins"), 2);
}

// What SQLite waits for the lock, counted in its own sleeps rather than on the clock: the
// first write, the later ones and the last attempt at the run's end each wait the same few
// milliseconds, so no moment of the run stalls on a file another program holds.
TEST_F(PrefsSqliteLocked, NoWriteWaitsLongerThanTheOthersForTheLock) {
  store_.reset();
  const std::string waits = inCountingChild([&] {
    std::string out;
    // The other program takes the lock after the game has opened the store, or before.
    for (const bool lockedFirst : {false, true}) {
      const std::string path =
          dir_.file(lockedFirst ? "locked-first.sqlite" : "locked-later.sqlite");
      SqlitePrefStore::open(path).reset();  // a saved store
      std::optional<HeldWriteLock> lock;
      if (lockedFirst) lock.emplace(path);
      auto store = SqlitePrefStore::open(path);
      if (!store) return std::string("no store");
      out += fmt::format("open {}\n", prefs_test::takeSleptMicroseconds());
      if (!lockedFirst) lock.emplace(path);
      for (int i = 0; i < 3; ++i) {
        store->setInt("coins", i);
        out += fmt::format("write {}\n", prefs_test::takeSleptMicroseconds());
      }
      store->transaction([&] { store->setInt("Truck1", 1); });
      out += fmt::format("transaction {}\n", prefs_test::takeSleptMicroseconds());
      const bool saved = store->saveHeld();
      out += fmt::format("end {} {}\n", saved ? "saved" : "unsaved",
                         prefs_test::takeSleptMicroseconds());
      store.reset();
      out += fmt::format("close {}\n", prefs_test::takeSleptMicroseconds());
    }
    return out;
  });
  std::istringstream lines(waits);
  std::string what;
  long long slept = 0;
  int measures = 0;
  while (lines >> what) {
    if (what == "end") {
      std::string saved;
      lines >> saved;
      EXPECT_EQ(saved, "unsaved");
    }
    ASSERT_TRUE(lines >> slept) << waits;
    ++measures;
    EXPECT_LE(slept, 3000) << what << " waited " << slept << " us for the lock\n" << waits;
  }
  EXPECT_EQ(measures, 14) << waits;
}

TEST_F(PrefsSqliteLocked, HeldValuesAreSavedSoonAfterTheLockGoesWithoutAnotherWrite) {
  testing_support::expectErrorLine("writing \"coins\" failed (database is locked)");
  {
    HeldWriteLock lock(path_);
    store_->setInt("coins", 850);
  }
  // Reads go on each frame; one of them, half a second on, finds the file free.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!log_.contains("the held values are saved") && std::chrono::steady_clock::now() < until) {
    EXPECT_EQ(store_->getInt("coins"), 850);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(log_.contains("the held values are saved")) << ::testing::PrintToString(log_.texts());
  // The file has it now: a copy of the file (no orderly close) holds the value.
  const std::string copy = dir_.file("copy.sqlite");
  prefs_test::writeFile(copy, prefs_test::readFile(path_));
  if (prefs_test::fileExists(path_ + "-wal"))
    prefs_test::writeFile(copy + "-wal", prefs_test::readFile(path_ + "-wal"));
  auto copied = SqlitePrefStore::open(copy);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getInt("coins"), 850);
}

TEST_F(PrefsSqliteLocked, RunEndingLockedSaysWhatWasNotSaved) {
  testing_support::expectErrorLine("writing \"Truck2\", \"coins\" failed (database is locked)");
  testing_support::expectErrorLine("2 value(s) could not be saved");
  store_->setInt("coins", 100);
  HeldWriteLock lock(path_);
  store_->transaction([&] {
    store_->setInt("coins", 0);
    store_->setInt("Truck2", 1);
  });
  log_.clear();
  EXPECT_FALSE(store_->saveHeld());
  ASSERT_EQ(log_.errors(), 1u) << ::testing::PrintToString(log_.texts());
  EXPECT_NE(log_.lines()[0].text.find("2 value(s) could not be saved"), std::string::npos)
      << log_.lines()[0].text;
  EXPECT_EQ(store_->getInt("coins"), 0) << "the run still sees what it wrote";
}

TEST(PrefsMemory, HasNothingToSave) {
  MemoryPrefStore store;
  store.setInt("coins", 1);
  EXPECT_TRUE(store.saveHeld());
}

}  // namespace
}  // namespace engine
