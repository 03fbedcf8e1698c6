// The executable's output files: never over the store, its journals or an asset (refused
// before anything is written, exit 2), and a file that cannot be written is named with the
// reason and ends the run with exit 6.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/asset_copy.h"
#include "tests/support/game_process.h"
#include "tests/support/test_display.h"

namespace {

using testing_support::ProcessResult;
using testing_support::runBinary;

// Runs the executable as a separate process against a preference store in a temporary folder, and
// judges it by exit code, printed output and file bytes. Each test starts from a store that a
// script run has already filled with 1234 coins, so the file exists before an output path is aimed
// at it. One test aims outputs at the store, its journals and an asset; the other aims them at
// paths the system refuses to write. Both go through command-line options first and a script line
// second, then read the coins back.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testing_support::useTestDisplay(error)) << error;
    store = folder.path() + "/p.sqlite";
    const std::string saveCoins = folder.write("coins.txt", "pref coins int 1234\nframes 1\n");
    // Fatal on purpose: if the store could not be filled, GoogleTest skips the test body, whose
    // later coin check would mean nothing.
    ASSERT_EQ(runBinary({"--script", saveCoins, "--prefs", store}).exitCode, 0);
  }
  /// Whether the store still holds the coins saved at the start.
  void expectCoinsKept() {
    // The check runs in a new process, so the 1234 has to come from the store on disk and not from
    // memory.
    const std::string check = folder.write("check.txt", "frames 1\nexpect pref coins 1234\n");
    const ProcessResult r = runBinary({"--script", check, "--prefs", store});
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
  testing_support::TempFolder folder;
  std::string store;
};

TEST_F(WindowOutputsTest, AnOutputOntoTheStoreOrAnAssetIsRefusedBeforeAnythingIsWritten) {
  testing_support::AssetCopy assets;  // the refused asset is a copy, should the refusal fail
  const std::string asset = engine::assetPath("levels/level_03.json");
  // Looked up while the copy is in place, so that the path names the copied file.
  const std::string assetBefore = contentOf(asset);
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The "/./" spelling names the same file as the store, so comparing the paths as plain text
  // would miss it. The "-wal" and "-shm" suffixes are those SQLite gives the companions of a
  // database in write-ahead mode.
  const std::vector<Case> cases = {
      {{"--screenshot", store},
       "--screenshot: will not write " + store + ": it is the preference store"},
      {{"--screenshot", folder.path() + "/./p.sqlite"}, "it is the preference store"},
      {{"--record", store}, "--record: will not write"},
      {{"--record", store + "-wal"}, "a journal file of the preference store"},
      {{"--screenshot", store + "-shm"}, "a journal file of the preference store"},
      {{"--screenshot", asset}, "in the game's asset folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // Read afresh for each case, so one case that damages the store does not make the following
    // ones fail too.
    const std::string before = contentOf(store);
    // The 0.2 seconds end a run that was wrongly not refused, instead of leaving its window open.
    std::vector<std::string> args = {"--window", "--size",  "320x180", "--seconds",
                                     "0.2",      "--prefs", store};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = runBinary(args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    // Exit 2 alone would not show when the refusal came; the missing scene line shows that it came
    // before the first scene.
    EXPECT_EQ(r.output.find("Scene 0 active"), std::string::npos) << "the game ran";
    EXPECT_EQ(contentOf(store), before);
  }
  EXPECT_EQ(contentOf(asset), assetBefore);

  // A script's screenshot line onto the store is a bad line; the store keeps its progress.
  const std::string script = folder.write("shot.txt", "wait 2\nscreenshot \"" + store + "\"\n");
  const ProcessResult r =
      runBinary({"--script", script, "--window", "--size", "320x180", "--prefs", store});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("will not write " + store + ": it is the preference store"),
            std::string::npos)
      << r.output;
  expectCoinsKept();
}

TEST_F(WindowOutputsTest, AnOutputThatCannotBeWrittenIsNamedAndEndsTheRunWithSix) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The paths fail at different moments. On Linux /dev/full opens normally and fails when data
  // reaches it, so a writer that checks only the opening would miss it. /etc/passwd is a regular
  // file, so a path below it already fails to open.
  const std::vector<Case> cases = {
      {{"--screenshot", "/dev/full"},
       "--screenshot: cannot write /dev/full: No space left on device"},
      {{"--record", "/dev/full"}, "--record: cannot write /dev/full: No space left on device"},
      {{"--screenshot", "/etc/passwd/x.png"},
       "--screenshot: cannot write /etc/passwd/x.png: Not a directory"},
      {{"--record", "/etc/passwd/x.txt"},
       "--record: cannot write /etc/passwd/x.txt: Not a directory"},
  };
  for (const Case& c : cases) {
    // Both arguments are traced because /dev/full appears under two options.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = {"--window", "--size",  "320x180", "--seconds",
                                     "0.2",      "--prefs", store};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = runBinary(args);
    EXPECT_EQ(r.exitCode, 6) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("OpenGL 3.3 and a display"), std::string::npos)
        << "not a window problem";
  }
  const std::string script = folder.write("shot.txt", "wait 2\nscreenshot /dev/full\n");
  const ProcessResult r =
      runBinary({"--script", script, "--window", "--size", "320x180", "--prefs", store});
  EXPECT_EQ(r.exitCode, 6) << r.output;
  EXPECT_NE(r.output.find("cannot write /dev/full: No space left on device"), std::string::npos)
      << r.output;
  expectCoinsKept();
}

}  // namespace
