// A scripted run remembers the log for `expect log` and `log-count` by distinct line: a line
// written every frame for a long run is answered exactly, and past the cap of different
// lines the script says so and no check passes on lines it could not see.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/script/log_tally.h"
#include "platform/script/scenario_runner.h"
#include "tests/platform/input/input_fixture.h"

namespace {

/// Logs one line every frame: the same one, or one with the frame's number.
class Chatter : public engine::Component {
 public:
  bool numbered = false;
  void onFrame() override {
    engine::log::info(numbered ? fmt::format("frame {}", ++frames_)
                               : std::string("game play is not active"));
  }

 private:
  int frames_ = 0;
};

class ScriptLogMemory : public input_test::InputTest {
 protected:
  void chatter(bool numbered) {
    game->registerScene(0, [numbered](engine::Engine& e) {
      e.createObject("Chatter").add<Chatter>().numbered = numbered;
    });
  }
  engine::script::RunResult run(const std::string& text) {
    out.str({});
    return engine::script::runScenario(engine::script::parseScenario(text), *game, out);
  }
  std::ostringstream out;
};

TEST_F(ScriptLogMemory, ALineEveryFrameIsCountedExactly) {
  chatter(false);
  const auto r =
      run("frames 200000\n"
          "expect log \"not active\"\n"
          "expect log-count \"game play is not active\" 200000\n"
          "expect log-count \"game play\" 200000\n"
          "expect log-count \"never\" 0\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(run("frames 1\nexpect log-count \"game play is not active\" 200000\n").exitCode, 1)
      << "a new script counts from its own start";
}

TEST_F(ScriptLogMemory, PastTheCapOfDifferentLinesTheScriptSaysSoAndChecksCannotPass) {
  chatter(true);
  const size_t cap = engine::script::LogTally::kMaxDistinctLines;
  const std::string frames = fmt::format("frames {}\n", cap + 10);
  // Kept lines still answer "expect log".
  auto r = run(frames + "expect log \"frame 1\"\n");
  EXPECT_EQ(r.exitCode, 0) << out.str();
  // The frames' lines and the scene's own line: 11 past the cap.
  EXPECT_NE(out.str().find(
                fmt::format("line 1: note: the log has had more than {} different lines; 11 later "
                            "lines were not kept",
                            cap)),
            std::string::npos)
      << out.str();

  r = run(frames + fmt::format("expect log \"frame {}\"\n", cap + 5));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(out.str().find("found none among"), std::string::npos) << out.str();
  EXPECT_NE(
      out.str().find("were not kept, so \"expect log\" and \"expect log-count\" cannot see them"),
      std::string::npos)
      << out.str();

  // A count that may miss lines confirms nothing, even where it matches.
  r = run(frames + "expect log-count \"frame 77777\" 1\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(out.str().find("found 1 or more"), std::string::npos) << out.str();
}

}  // namespace
