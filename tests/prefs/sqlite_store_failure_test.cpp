// A SQLite store whose writes fail: the failure is logged, the run still sees the value, and
// the value reaches the file with the next write that succeeds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/prefs/raw_sqlite.h"
#include "tests/prefs/temp_dir.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

using prefs_test::HeldWriteLock;
using prefs_test::TempDir;

TEST(PrefsSqliteFailure, FailedWriteHoldsForTheRunAndIsWrittenLater) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  auto store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  store->setInt("coins", 100);
  {
    HeldWriteLock lock(path);  // another process writing: this store's write times out
    testing_support::expectErrorLine("writing \"coins\" failed");
    store->setInt("coins", 200);
    ASSERT_EQ(log.errors(), 1u) << ::testing::PrintToString(log.texts());
    EXPECT_NE(log.lines()[0].text.find("writing \"coins\" failed"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(store->getInt("coins"), 200);
    EXPECT_EQ(store->getFloat("coins", -1.0f), -1.0f);
    EXPECT_TRUE(store->hasKey("coins"));
  }
  store->setString("level0", "unlocked");  // succeeds, and takes the held value along
  store.reset();

  store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 200);
  EXPECT_EQ(store->getString("level0"), "unlocked");
  EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
}

TEST(PrefsSqliteFailure, LaterWriteOfTheSameKeyReplacesTheHeldValue) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  auto store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  {
    HeldWriteLock lock(path);
    testing_support::expectErrorLine("writing \"TruckControl\" failed");
    store->setInt("TruckControl", 2);
  }
  store->setString("TruckControl", "text now");
  EXPECT_EQ(store->getString("TruckControl"), "text now");
  EXPECT_EQ(store->getInt("TruckControl", -1), -1);
  store.reset();
  store = SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("TruckControl"), "text now");
  EXPECT_EQ(log.errors(), 1u);
}

}  // namespace
}  // namespace engine
