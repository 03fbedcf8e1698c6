// The executable's command line and its headless run.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "tests/support/game_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;

ProcessResult runGame(std::vector<std::string> args) { return testing_support::runBinary(args); }

// The framework builds a new fixture for each test, so every test starts with its own temporary
// folder and no save left by another test.
class ExecutableTest : public ::testing::Test {
 protected:
  // The list is taken by value and extended at its end, so the caller's options keep their
  // positions and a case table passed in stays unchanged.
  std::vector<std::string> withPrefs(std::vector<std::string> args) const {
    args.push_back("--prefs");
    args.push_back((dir / "prefs.sqlite").string());
    return args;
  }
  testing_support::TempFolder folder;
  // Must stay declared after the folder: members are initialised in declaration order and this one
  // reads the folder's path.
  fs::path dir{folder.path()};
};

TEST_F(ExecutableTest, HeadlessRunBootsIntoTheMenuAndStopsCleanly) {
  auto run = runGame(withPrefs({"--seconds", "3"}));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Scene 0 active"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Scene 1 active"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Menu scene started"), std::string::npos) << run.output;
}

TEST_F(ExecutableTest, SecondsCountTheRealClockWhateverTheFrameTime) {
  auto run = runGame(withPrefs({"--seconds", "1", "--frame-time", "0.5"}));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Two half-second frames end before the menu's earliest switch.
  EXPECT_EQ(run.output.find("Scene 1 active"), std::string::npos) << run.output;
}

TEST_F(ExecutableTest, HelpListsTheOptions) {
  auto run = runGame({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--seconds", "--frame-time", "--prefs", "--online"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST_F(ExecutableTest, BadOptionsFailWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {{"--bogus"},
                                                       {"--seconds", "-1"},
                                                       {"--frame-time", "0"},
                                                       {"--online", "wifi"},
                                                       {"--seconds", "abc"}};
  // Only a failing exit code and some output are required here; the exact wording for numbers and
  // sizes is checked by the next test.
  for (const auto& args : cases) {
    auto run = runGame(args);
    EXPECT_NE(run.exitCode, 0) << args[0];
    EXPECT_FALSE(run.output.empty()) << args[0];
  }
}

TEST_F(ExecutableTest, NumberOptionsMustBeFiniteAndInTheirRange) {
  // Each of these once hung (a frame time that cannot move the clock), ended at once with
  // no message (a NaN run length) or printed a 309-digit limit.
  struct Case {
    // The failure messages print args[1], so each case needs at least two entries, with the bad
    // value second.
    std::vector<std::string> args;
    std::string allowed;
  };
  const std::string frames = "--frame-time: must be a number of seconds from 0.0001 to 1";
  const std::string seconds = "--seconds: must be a number of seconds from 0 to 1000000";
  // The values fail in different ways: nan compares false with every bound, 1e-17 is positive but
  // below the minimum, 1e400 is too large for a double, and 0x10 would be an in-range 16 if
  // hexadecimal were accepted. 99999999999 does not fit in 32 bits, and 800x600x has a valid size
  // followed by one character too many.
  const std::vector<Case> cases = {
      {{"--frame-time", "nan", "--seconds", "1"}, frames},
      {{"--frame-time", "1e-17", "--seconds", "1"}, frames},
      {{"--frame-time", "1e-300", "--seconds", "1"}, frames},
      {{"--frame-time", "0", "--seconds", "1"}, frames},
      {{"--frame-time", "inf", "--seconds", "1"}, frames},
      {{"--frame-time", "2"}, frames},
      {{"--seconds", "nan"}, seconds},
      {{"--seconds", "abc"}, seconds},
      {{"--seconds", "-1"}, seconds},
      {{"--seconds", "1e400"}, seconds},
      {{"--seconds", "0x10"}, seconds},
      {{"--size", "99999999999x100"}, "--size: expected WIDTHxHEIGHT from 160x90 to 16384x16384"},
      {{"--size", "800x600x"}, "--size: expected WIDTHxHEIGHT from 160x90 to 16384x16384"},
  };
  for (const Case& c : cases) {
    auto run = runGame(withPrefs(c.args));
    EXPECT_NE(run.exitCode, 0) << c.args[1];
    EXPECT_NE(run.output.find(c.allowed), std::string::npos) << c.args[1] << ": " << run.output;
    // The longest run of zeros in the expected messages is the six in 1000000, so ten in a row
    // cannot come from them.
    EXPECT_EQ(run.output.find("0000000000"), std::string::npos) << run.output;
    // The refusal has to come before the first scene starts, not after a partial run.
    EXPECT_EQ(run.output.find("Scene 0 active"), std::string::npos) << run.output;
  }
  // The lower bound itself is accepted: 0.01 s at 0.0001 s a frame is about 100 frames.
  auto edge = runGame(withPrefs({"--frame-time", "0.0001", "--seconds", "0.01"}));
  EXPECT_EQ(edge.exitCode, 0) << edge.output;
}

TEST_F(ExecutableTest, GarbageStoreIsSetAsideAndTheRunGoesOn) {
  const fs::path store = dir / "prefs.sqlite";
  const std::string garbage = "this is not a preference store\n\x01\x02\x03";
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // game opens it.
  std::ofstream(store, std::ios::binary) << garbage;
  auto run = runGame(withPrefs({"--seconds", "2"}));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Menu scene started"), std::string::npos) << run.output;
  bool keptAside = false;
  // Matching only part of the name leaves the rest of it free; comparing the bytes shows that the
  // player's file was kept whole.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("corrupt") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read, control bytes
    // included.
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    keptAside = kept == garbage;
  }
  EXPECT_TRUE(keptAside) << run.output;
  EXPECT_TRUE(fs::exists(store));  // a fresh store in its place
}

}  // namespace
