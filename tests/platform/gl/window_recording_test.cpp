// Recording a player in the window (--record): the script written replays headless to the
// same game results.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/gl/synthetic_events.h"
#include "platform/script/scenario_runner.h"
#include "tests/platform/gl/window_fixture.h"
#include "tests/support/game_process.h"

namespace {

using window_test::WindowTest;

class WindowRecordingTest : public WindowTest {
 protected:
  engine::gl::DesktopOptions options() const override {
    engine::gl::DesktopOptions o = defaultOptions();
    o.recordPath = path;
    return o;
  }
  /// Frames as the executable's window loop runs them: each noted in the recording first.
  void recordedFrames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      desktop->recordFrame(seconds);
      game->frame(seconds);
    }
  }
  std::vector<std::string> gameLog() const {
    std::vector<std::string> lines;
    for (const std::string& t : logs.texts())
      if (t.rfind("Window ", 0) != 0 && t.rfind("audio: ", 0) != 0) lines.push_back(t);
    return lines;
  }

  testing_support::TempFolder folder;
  std::string path = folder.path() + "/recorded.txt";
};

TEST_F(WindowRecordingTest, APlayersRunReplaysHeadlessToTheSameResults) {
  game->loadScene(scenes::kBoot);
  recordedFrames(240);  // boot, then the menu fades in
  ASSERT_TRUE(shown("mainPanel"));
  // The player: the play button with the mouse, the truck to the right with a drag-free
  // click on the arrow, the arrow keys held a little, then Escape back to the main menu.
  auto play = centreOf("play");
  engine::gl::pushClick(desktop->window(), play[0], play[1]);
  recordedFrames(150, 1.0 / 50.0);  // uneven frame times are kept exactly
  ASSERT_TRUE(shown("TruckSelectionPanel"));
  auto right = centreOf("right");
  engine::gl::pushMouseMove(desktop->window(), right[0], right[1]);
  engine::gl::pushClick(desktop->window(), right[0], right[1]);
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Left", true));
  recordedFrames(20);
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Left", false));
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Escape", true));
  ASSERT_TRUE(engine::gl::pushKey(desktop->window(), "Escape", false));
  recordedFrames(150);
  const bool mainShown = shown("mainPanel"), showroomShown = shown("TruckSelectionPanel");
  EXPECT_TRUE(mainShown) << "Escape went back to the main menu";
  const std::vector<std::string> played = gameLog();
  const double clock = game->clock().realTime();
  closeGame();

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string script = text.str();
  EXPECT_NE(script.find("pointer down"), std::string::npos) << script.substr(0, 400);
  EXPECT_NE(script.find("\nkey Left down\n"), std::string::npos) << "keys by name, not axes";
  EXPECT_NE(script.find("\nkey Left up\n"), std::string::npos);
  EXPECT_NE(script.find("\nkey Escape down\n"), std::string::npos);
  EXPECT_EQ(script.find("axis "), std::string::npos);

  // The replay: a fresh game, headless, on the same store as the recorded run started with.
  logs.clear();
  resetClassValues();
  store = {};
  engine::Engine replay;
  engine::setPrefs(replay, &store);
  scenes::registerGameScenes(replay);
  replay.use<engine::InputService>();
  engine::SimulatedAdSdks replayAds(replay, engine::simulatedAdsConfigOrDefaults());
  std::ostringstream out;
  const auto result =
      engine::script::runScenarioFile(path, replay, out, {1.0 / 60.0, scenes::kBoot});
  ASSERT_EQ(result.exitCode, 0) << out.str();
  EXPECT_DOUBLE_EQ(replay.clock().realTime(), clock);
  engine::script::Lookup mainPanel = engine::script::findObject(replay, "mainPanel");
  engine::script::Lookup showroom = engine::script::findObject(replay, "TruckSelectionPanel");
  ASSERT_TRUE(mainPanel.object && showroom.object);
  EXPECT_EQ(mainPanel.object->activeInHierarchy(), mainShown);
  EXPECT_EQ(showroom.object->activeInHierarchy(), showroomShown);
  EXPECT_EQ(gameLog(), played);
}

}  // namespace
