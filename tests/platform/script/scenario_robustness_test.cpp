// Scripts are outside input: malformed numbers, huge counts, values that are not finite,
// broken quotes and names, very long lines, bytes that are not UTF-8, empty and unreadable
// files. Each gets a clear message and its exit code, never a crash or a hang.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "platform/script/scenario_runner.h"
#include "platform/ui/button.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/game_process.h"

namespace {

using input_test::InputTest;

// Runs hostile or broken scripts against a small game and checks the exit code, the reported line
// and the message. Text goes through parseScenario and then runScenario; files go through
// runScenarioFile, which must also refuse paths that are no ordinary script. Exit code 2 means
// that the script was not run, 1 that a command in it failed while running. Both helpers empty the
// shared output first, so a check reads the messages of the latest run alone.
class ScriptRobustnessTest : public InputTest {
 protected:
  ScriptRobustnessTest() {
    // This only registers the scene; it is not active until a script runs frames, so an active
    // scene of -1 later proves that nothing ran.
    game->registerScene(0, [](engine::Engine& e) {
      auto& panel = e.createObject("Panel");
      e.createObject("play", &panel).add<engine::Button>();
    });
  }
  // The game is kept between calls, so a later run in the same test starts from what an earlier
  // one left.
  engine::script::RunResult run(const std::string& text, engine::script::RunOptions options = {}) {
    out.str({});
    return engine::script::runScenario(engine::script::parseScenario(text), *game, out, options);
  }
  engine::script::RunResult runFile(const std::string& path) {
    out.str({});
    return engine::script::runScenarioFile(path, *game, out);
  }
  std::ostringstream out;
};

struct BadScript {
  const char* what;
  std::string text;
  int exitCode;
  // Counted from 1; 0 stands for a fault of the script as a whole, such as having no commands.
  int line;
  std::string fragment;  // expected in the output
};

TEST_F(ScriptRobustnessTest, BadScriptsExitWithAClearMessage) {
  const std::string longWord(100000, 'x');
  // The numbers sit at or beyond a limit: at 60 frames a second, 16667 s is 1000020 frames, 20
  // over the cap. The text with a NUL is built with its length, 9, because a plain literal would
  // end at the NUL and leave a valid "frames 1". The cases with exit code 1 parse well and fail
  // when run; they check how the message shows the script's bytes: control characters and broken
  // UTF-8 as \x escapes, whole UTF-8 characters unchanged.
  const std::vector<BadScript> cases = {
      {"empty file", "", 2, 0, "the script holds no commands"},
      {"only comments", "# nothing\n\r\n   \n", 2, 0, "the script holds no commands"},
      {"frame count beyond int", "frames 999999999999", 2, 1, "at most 1000000 frames a line"},
      {"frame count beyond the cap", "frames 1000001", 2, 1, "at most 1000000 frames a line"},
      {"frame count in exponent form", "frames 1e3", 2, 1, "a whole number"},
      {"frame count in hex", "frames 0x10", 2, 1, "a whole number"},
      {"two signs", "frames +-1", 2, 1, "a whole number"},
      {"a sign alone", "axis Horizontal +", 2, 1, "must be a number"},
      {"a wait of many frames", "wait 1e30", 2, 1, "\"wait\" runs at most 1000000 frames"},
      {"a wait just over the cap", "wait 16667", 2, 1, "\"wait\" runs at most"},
      {"wait beyond a float", "wait 1e300", 2, 1, "seconds"},
      {"wait nan", "wait nan", 2, 1, "seconds"},
      {"wait inf", "wait inf", 2, 1, "seconds"},
      {"axis nan", "axis Horizontal nan", 2, 1, "must be a number"},
      {"axis -inf", "axis Horizontal -inf", 2, 1, "must be a number"},
      {"pointer beyond a float", "pointer down 1e300 0", 2, 1, "two numbers"},
      {"float pref beyond a float", "pref Volume float 1e39", 2, 1, "not a number"},
      {"int pref beyond an int", "pref coins int 99999999999", 2, 1, "fits an int"},
      {"scene beyond an int", "expect scene 99999999999", 2, 1, "usage: expect scene N"},
      {"unterminated quote", "frames 1\nexpect text Panel \"open", 2, 2, "not closed"},
      {"empty name", "click \"\"", 2, 1, "empty object name"},
      {"empty path segment", "click Panel//play", 2, 1, "not a valid object path"},
      {"leading slash", "expect shown /play", 2, 1, "not a valid object path"},
      {"trailing slash", "print Panel/", 2, 1, "not a valid object path"},
      {"NUL inside a number", std::string("frames 1\0", 9), 2, 1, "a whole number"},
      {"very long line cut in the message", longWord, 2, 1, "unknown command \"xxx"},
      {"bytes that are not UTF-8 escaped", "\xff\xfe go", 2, 1, "unknown command \"\\xff\\xfe\""},
      {"control characters escaped", "frames 1\nexpect log \"\x1b[2J\"", 1, 2,
       "`expect log \"\\x1b[2J\"`"},
      {"valid UTF-8 kept", "frames 1\nclick caf\xc3\xa9", 1, 2, "no object called \"caf\xc3\xa9\""},
      {"a truncated UTF-8 character escaped", "frames 1\nclick caf\xc3", 1, 2, "\"caf\\xc3\""},
  };
  for (const auto& c : cases) {
    auto r = run(c.text);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << out.str();
    EXPECT_EQ(r.line, c.line) << c.what;
    EXPECT_NE(out.str().find(c.fragment), std::string::npos) << c.what << " -> " << out.str();
    // The case with a word of 100000 characters would break this if the message quoted it in full.
    EXPECT_LT(out.str().size(), 1000u) << c.what << ": messages stay short";
  }
}

TEST_F(ScriptRobustnessTest, ATooLongWaitStopsTheScriptBeforeAnythingRuns) {
  // The two good lines come first, so a check made just when "wait" is reached would already have
  // saved the pref and run a frame.
  auto r = run("pref coins int 9\nframes 1\nwait 100000\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(game->activeScene(), -1);
  EXPECT_FALSE(engine::prefs(*game).hasKey("coins"));
}

TEST_F(ScriptRobustnessTest, TheWaitCapFollowsTheFrameTime) {
  // The same wait that is refused above passes with a frame time of 1 s: 100000 frames, well under
  // the million.
  EXPECT_EQ(run("wait 100000\n", {1.0, 0}).exitCode, 0) << out.str();
  EXPECT_EQ(game->clock().frameCount(), 100000u);
  // With a frame time of 0 no number of frames adds up to half a second, so the run is refused
  // instead of going on forever.
  EXPECT_EQ(run("wait 0.5\n", {0.0, 0}).exitCode, 2) << "no frame time, no frames";
  EXPECT_NE(out.str().find("cannot run frames"), std::string::npos) << out.str();
}

TEST_F(ScriptRobustnessTest, FilesThatCannotBeAScriptExitTwo) {
  testing_support::TempFolder folder;
  std::string huge = folder.path() + "/huge.txt";
  folder.write("huge.txt", "frames 1\n");
  // Stretches the small file to one byte over the limit without writing 16 MiB of data.
  std::filesystem::resize_file(huge, engine::script::kMaxScriptBytes + 1);  // sparse
  const std::string loop = folder.path() + "/loop.txt";
  // The link names itself, relative to its own folder, so following it does not end.
  std::filesystem::create_symlink("loop.txt", loop);
  struct Case {
    std::string path;
    std::string fragment;
  };
  // Reading some of these paths would look like success: /dev/null reads as an empty file, and
  // files under /proc make up their content when read. So the message must name the kind of path,
  // and not just say that there are no commands.
  const std::vector<Case> cases = {
      {folder.path() + "/missing.txt", "it does not exist"},
      {folder.path(), "it is a folder, not a file"},
      {"/dev/null", "it is a device, not a file"},
      {"/proc/self/status", "it is a live system file (under /proc or /sys)"},
      {loop, "its path is a loop of symbolic links"},
      {folder.path() + "/" + std::string(5000, 'x'), "its path is too long"},
      {folder.write("empty.txt", ""), "the script holds no commands"},
      {huge, "it is larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    auto r = runFile(c.path);
    EXPECT_EQ(r.exitCode, 2) << c.path;
    EXPECT_NE(out.str().find(c.fragment), std::string::npos) << c.path << " -> " << out.str();
  }
  // Checked after the whole list: none of the files got as far as starting a scene.
  EXPECT_EQ(game->activeScene(), -1);
}

}  // namespace
