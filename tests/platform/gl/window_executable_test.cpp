// The executable in a window: scripts give the same game results as headless, screenshots
// are written, and a machine that cannot show the window is told to run headless.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/game_process.h"
#include "tests/support/test_display.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::runBinary;

class WindowExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testing_support::useTestDisplay(error)) << error;
  }
  std::string file(const std::string& name) const {
    return (fs::path(folder.path()) / name).string();
  }
  testing_support::TempFolder folder;
};

/// The output without the lines only a window writes (its size and driver, its sound device).
std::string gameResults(const std::string& output) {
  std::istringstream in(output);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind("Window ", 0) != 0 && line.rfind("audio: ", 0) != 0) kept += line + "\n";
  return kept;
}

struct PngSize {
  uint32_t width = 0, height = 0;
};
/// The size in a PNG's header, or nothing when the file is not a PNG.
std::optional<PngSize> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(head, head + 8, kSignature) ||
      std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
    return std::nullopt;
  auto be = [&](int at) {
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
           head[at + 3];
  };
  return PngSize{be(16), be(20)};
}

TEST_F(WindowExecutableTest, AScriptGivesTheSameGameResultsHeadlessAndInAWindow) {
  // The script buys a truck, picks a level and reaches the gameplay scene; the output holds
  // every log line of the game, so the runs must agree line for line. (The window is small:
  // every frame is drawn, in software.)
  const std::string path = std::string(SKYHAUL_TEST_DIR) + "/scenarios/menu_buy_and_play.txt";
  const ProcessResult headless = runBinary({"--script", path, "--headless"});
  const ProcessResult window = runBinary({"--script", path, "--window", "--size", "320x180"});
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
  EXPECT_EQ(window.exitCode, headless.exitCode) << window.output;
  EXPECT_NE(window.output.find("Window 320x180, OpenGL"), std::string::npos)
      << "the script did not run in a window";
  EXPECT_NE(headless.output.find("Scene 2 active"), std::string::npos) << headless.output;
  EXPECT_EQ(gameResults(window.output), gameResults(headless.output));
}

TEST_F(WindowExecutableTest, ScreenshotsArePngsOfTheWindowAtTheEndOfTheRunOrAtTheScriptLine) {
  const std::string last = file("last.png");
  ProcessResult run = runBinary({"--window", "--size", "640x360", "--seconds", "0.5", "--prefs",
                                 file("p.sqlite"), "--screenshot", last});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto size = pngSize(last);
  ASSERT_TRUE(size) << "no PNG at " << last;
  EXPECT_EQ(size->width, 640u);
  EXPECT_EQ(size->height, 360u);

  const std::string atLine = file("menu.png");
  const std::string script =
      folder.write("shot.txt", "wait 3\nexpect scene 1\nscreenshot \"" + atLine + "\"\n");
  run = runBinary({"--script", script, "--window", "--size", "320x180"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  size = pngSize(atLine);
  ASSERT_TRUE(size) << run.output;
  EXPECT_EQ(size->width, 320u);

  // Headless there is nothing to take: the line says so and the script goes on.
  fs::remove(atLine);
  run = runBinary({"--script", script, "--headless"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("screenshot skipped: no window"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(atLine));

  // Without a window --screenshot has nothing to write and says so.
  run = runBinary({"--headless", "--seconds", "0.1", "--prefs", file("p.sqlite"), "--screenshot",
                   file("none.png")});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("--screenshot needs a window"), std::string::npos) << run.output;
}

/// Sets an environment variable (or removes it, for nullptr) for the scope's child processes.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(WindowExecutableTest, WithoutADisplayOrOpenGl33TheWindowFailsPointingAtHeadless) {
  struct Case {
    const char* what;
    const char* variable;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {"an old driver", "MESA_GL_VERSION_OVERRIDE", "3.1", "OpenGL 3.3 core is not available"},
      {"no display", "DISPLAY", nullptr, "no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env(c.variable, c.value);
    const ProcessResult run =
        runBinary({"--window", "--seconds", "1", "--prefs", file("p.sqlite")});
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("run it with --headless"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Scene 0 active"), std::string::npos)
        << "the game ran without its window";
  }
  // Without --window a machine with no display plays headless, saying so once.
  ScopedEnv noDisplay("DISPLAY", nullptr);
  const ProcessResult run = runBinary({"--seconds", "1", "--prefs", file("p.sqlite")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("No display found: running headless"), std::string::npos) << run.output;
}

TEST_F(WindowExecutableTest, AMissingOrBrokenUiShaderIsOneMessageNamingTheFile) {
  // The game's assets, but for a shader folder of the test's own.
  const fs::path assets = file("assets");
  fs::create_directory(assets);
  for (const auto& entry : fs::directory_iterator(SKYHAUL_ASSET_DIR))
    if (entry.path().filename() != "shaders")
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  fs::create_directory(assets / "shaders");
  fs::copy_file(fs::path(SKYHAUL_ASSET_DIR) / "shaders" / "ui.vert",
                assets / "shaders" / "ui.vert");
  struct Case {
    const char* what;
    const char* fragment;  // nullptr: no ui.frag
    std::string message;
  };
  const Case cases[] = {
      {"missing", nullptr, "cannot read the shader " + (assets / "shaders" / "ui.frag").string()},
      {"broken", "void main() { this is not GLSL }\n",
       "shader ui (assets/shaders/ui.vert, ui.frag): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(assets / "shaders" / "ui.frag");
    if (c.fragment) std::ofstream(assets / "shaders" / "ui.frag") << c.fragment;
    ScopedEnv env("SKYHAUL_ASSETS", assets.c_str());
    const ProcessResult run =
        runBinary({"--window", "--seconds", "1", "--prefs", file("p.sqlite")});
    EXPECT_EQ(run.exitCode, 5) << run.output;
    const size_t at = run.output.find(c.message);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(c.message, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(run.output.find("Scene 0 active"), std::string::npos) << run.output;
  }
}

}  // namespace
