// The executable and its store: one running game per save, and a run that ends with
// progress it could not save says so and fails.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/raw_sqlite.h"
#include "tests/support/game_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::RunningBinary;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Every file of the folder with its size and a hash of its bytes: the store, its log and
/// anything set aside.
std::map<std::string, std::pair<size_t, size_t>> snapshot(const fs::path& dir) {
  std::map<std::string, std::pair<size_t, size_t>> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string bytes = readAll(entry.path());
    files[entry.path().filename().string()] = {bytes.size(), std::hash<std::string>{}(bytes)};
  }
  return files;
}

class StoreRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::setEcho(false); }
  void TearDown() override { engine::log::setEcho(true); }

  void writeStore(int coins) {
    auto store = engine::SqlitePrefStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("coins", coins);
    store->setInt("Truck0", 1);
  }

  testing_support::TempFolder folder;
  fs::path dir{folder.path()};
  std::string path = (dir / "prefs.sqlite").string();
};

TEST_F(StoreRunTest, SecondGameOnTheSameSaveIsRefusedAndChangesNothing) {
  writeStore(5000);
  // A scenario on the same file would buy on the same balance.
  const std::string script = folder.write("buy.txt", "frames 200\nclick BuyButton\n");
  RunningBinary first({"--prefs", path});
  ASSERT_TRUE(first.readUntil("Menu scene started"));
  const auto before = snapshot(dir);

  // Another game, and a scenario run, on the same save.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--prefs", path, "--seconds", "3"},
        std::vector<std::string>{"--prefs", path, "--script", script}}) {
    const ProcessResult second = testing_support::runBinary(args);
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("this save is in use by another running game"), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Scene 0 active"), std::string::npos)
        << "the second game must not run";
  }
  EXPECT_EQ(snapshot(dir), before);

  first.sendSignal(SIGTERM);
  const ProcessResult firstEnd = first.finish();
  EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.output;
  auto store = engine::SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr) << "free again once the first game has ended";
  EXPECT_EQ(store->getInt("coins"), 5000);
}

TEST_F(StoreRunTest, RunEndingWithHeldValuesSaysSoAndFails) {
  writeStore(850);
  ProcessResult run;
  {
    // Another program holds a write open for the whole run: the menu's first-start writes
    // cannot reach the file.
    engine::prefs_test::HeldWriteLock lock(path);
    run = testing_support::runBinary({"--prefs", path, "--seconds", "3"});
  }
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Menu scene started"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("could not be saved"), std::string::npos) << run.output;
  auto store = engine::SqlitePrefStore::open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("coins"), 850);
  EXPECT_FALSE(store->hasKey("Controlset")) << "the held write never reached the file";
}

TEST_F(StoreRunTest, SqliteMemoryNameIsRefusedWithAMessage) {
  const ProcessResult run = testing_support::runBinary({"--prefs", ":memory:", "--seconds", "2"});
  EXPECT_NE(run.output.find("\":memory:\" is no file"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("progress is kept in memory for this run only"), std::string::npos)
      << run.output;
}

}  // namespace
