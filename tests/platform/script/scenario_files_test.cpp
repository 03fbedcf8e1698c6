// Scenario scripts through the real executable: every example under tests/scenarios/ passes,
// and the exit codes and messages of failing and bad scripts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

using testing_support::runBinary;
using testing_support::TempFolder;

// Runs the game's executable as a child process and judges it by exit code, output and ending
// signal. The example scripts are gathered from the scenarios folder, given the options named in
// their first line, and must exit with 0. The other tests write small scripts into a temporary
// folder to pin the codes: 1 for a check that fails, 2 for a script that cannot be run. The list
// is sorted because a directory iterator promises no order.
std::vector<std::string> scenarioFiles() {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(SKYHAUL_TEST_DIR) + "/scenarios"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

/// Options a script runs with, from a first line "# args: --level 5".
std::vector<std::string> scriptArgs(const std::string& file) {
  std::ifstream in(file);
  std::string first;
  // A file that cannot be opened or is empty leaves this text empty, which gives no options.
  std::getline(in, first);
  std::vector<std::string> args;
  const std::string prefix = "# args:";
  // Searching backwards from position 0 can match at the very start only, so this is a "starts
  // with" test.
  if (first.rfind(prefix, 0) != 0) return args;
  std::istringstream words(first.substr(prefix.size()));
  // Splits at white space and knows no quotes, so an option value with a space in it would become
  // two arguments.
  for (std::string w; words >> w;) args.push_back(w);
  return args;
}

TEST(ScriptScenarioFiles, EveryExampleScriptPasses) {
  auto files = scenarioFiles();
  // With no files the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty()) << "no scripts under tests/scenarios";
  for (const auto& file : files) {
    std::vector<std::string> args = scriptArgs(file);
    // Goes in front of the script's own options: "# args: --level 5" gives --script FILE --level
    // 5.
    args.insert(args.begin(), {"--script", file});
    auto r = runBinary(args);
    EXPECT_EQ(r.exitCode, 0) << file << "\n" << r.output;
  }
}

class ScriptExecutable : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(ScriptExecutable, FailedExpectExitsOneWithItsLineAndFindings) {
  auto script = folder.write("fail.txt", "# boot\nframes 1\nexpect scene 2\n");
  auto r = runBinary({"--script", script});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("line 3: `expect scene 2`: expected scene 2, found scene 0"),
            std::string::npos)
      << r.output;
}

TEST_F(ScriptExecutable, UnknownCommandExitsTwoWithItsLine) {
  auto script = folder.write("bad.txt", "frames 1\n\nteleport 3\n");
  auto r = runBinary({"--script", script});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("line 3: unknown command \"teleport\""), std::string::npos) << r.output;
}

TEST_F(ScriptExecutable, MissingScriptFileExitsTwo) {
  auto r = runBinary({"--script", folder.path() + "/none.txt"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
}

TEST_F(ScriptExecutable, AnInterruptEndsARunningScriptAtOnce) {
  auto script = folder.write("long.txt", "frames 1\nprint LoadingBar\nframes 1000000\n");
  testing_support::RunningBinary game({"--script", script});
  // Waiting for the printed text proves that the script is under way before the signal goes out;
  // the million frames after it keep the game busy meanwhile.
  ASSERT_TRUE(game.readUntil("LoadingBar [shown]"));
  game.sendSignal(SIGINT);
  int signal = 0;
  auto r = game.finish(&signal);
  // The process must end by the signal itself; a normal exit would leave another value here.
  EXPECT_EQ(signal, SIGINT) << "exit code " << r.exitCode << "\n" << r.output;
}

TEST_F(ScriptExecutable, PrefsStayInMemoryUnlessAFileIsGiven) {
  auto write = folder.write("write.txt", "pref scriptProbe int 7\nframes 1\n");
  auto check = folder.write("check.txt", "expect pref scriptProbe 7\n");
  auto absent = folder.write("absent.txt", "expect no-pref scriptProbe\n");

  ASSERT_EQ(runBinary({"--script", write}).exitCode, 0);
  // A second process has to find the key missing, so the first run's value died with it.
  EXPECT_EQ(runBinary({"--script", absent}).exitCode, 0) << "nothing kept without --prefs";

  std::string store = folder.path() + "/prefs.db";
  ASSERT_EQ(runBinary({"--script", write, "--prefs", store}).exitCode, 0);
  // Again a new process, so the value 7 can reach it through the file alone.
  auto r = runBinary({"--script", check, "--prefs", store});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
