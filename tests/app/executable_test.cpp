// The executable's command line and its headless run.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/skyhaul-exe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string prefsArg() const { return "--prefs '" + (dir / "prefs.sqlite").string() + "'"; }
  fs::path dir;
};

TEST_F(ExecutableTest, HeadlessRunBootsIntoTheMenuAndStopsCleanly) {
  auto run = runGame("--seconds 3 " + prefsArg());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Scene 0 active"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Scene 1 active"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Menu scene started"), std::string::npos) << run.output;
}

TEST_F(ExecutableTest, SecondsCountTheRealClockWhateverTheFrameTime) {
  auto run = runGame("--seconds 1 --frame-time 0.5 " + prefsArg());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Two half-second frames end before the menu's earliest switch.
  EXPECT_EQ(run.output.find("Scene 1 active"), std::string::npos) << run.output;
}

TEST_F(ExecutableTest, HelpListsTheOptions) {
  auto run = runGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--seconds", "--frame-time", "--prefs", "--online"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST_F(ExecutableTest, BadOptionsFailWithAMessage) {
  for (const char* args : {"--bogus", "--seconds -1", "--frame-time 0", "--online wifi", "--seconds abc"}) {
    auto run = runGame(args);
    EXPECT_NE(run.exitCode, 0) << args;
    EXPECT_FALSE(run.output.empty()) << args;
  }
}

TEST_F(ExecutableTest, GarbageStoreIsSetAsideAndTheRunGoesOn) {
  const fs::path store = dir / "prefs.sqlite";
  const std::string garbage = "this is not a preference store\n\x01\x02\x03";
  std::ofstream(store, std::ios::binary) << garbage;
  auto run = runGame("--seconds 2 " + prefsArg());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Menu scene started"), std::string::npos) << run.output;
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("corrupt") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    keptAside = kept == garbage;
  }
  EXPECT_TRUE(keptAside) << run.output;
  EXPECT_TRUE(fs::exists(store));  // a fresh store in its place
}

}  // namespace
