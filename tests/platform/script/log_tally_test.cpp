// What a script remembers of the log: the same answers as a capture of every line, for
// `expect log` (some line contains the text) and `log-count` (how many lines contain it),
// in memory that grows with the different lines only, and a cap on those.

#include "platform/script/log_tally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

using engine::LogCapture;
using engine::script::LogTally;
namespace log = engine::log;

// Writes known lines to the engine log and checks what a LogTally answers about them: counts,
// distinct lines and the effect of its caps. A tally is handed no lines directly; it listens from
// its construction until its destruction, so the tests build it first, then log, then ask. The
// echo switch is shared by the whole process, so the fixture turns it off before a test body and
// back on in its destructor, which runs even when a check has failed.
class ScriptLogTally : public ::testing::Test {
 protected:
  ScriptLogTally() { log::setEcho(false); }
  ~ScriptLogTally() override { log::setEcho(true); }
};

TEST_F(ScriptLogTally, AnswersAsACaptureOfEveryLineDoes) {
  LogTally tally;
  // Built before the first write, as the tally is, so both see the same eleven lines and can be
  // compared.
  LogCapture every;
  const std::vector<std::string> written = {
      "game play is not active",
      "game play is not active",
      "Tag Entered Droppoint",
      "game play is not active",
      "Tag Entered check",
      "",
      "GameOver",
      "levle fail",
      "Tag Entered Droppoint",
      "Scene 1 active at 1.150 s (frame 69)",
  };
  for (const std::string& line : written) log::info(line);
  log::warning("careful: game play");
  // "Droppoint Tag" joins words of the log in an order that no single line has, so it would expose
  // a match running across two lines.
  for (const char* fragment :
       {"game play is not active", "game play", "Tag Entered", "Tag Entered Droppoint",
        "Droppoint Tag", "GameOver", "levle", "(frame 69)", "not logged", "e", ""}) {
    SCOPED_TRACE(fragment);
    EXPECT_EQ(tally.contains(fragment), every.contains(fragment));
    EXPECT_EQ(tally.count(fragment), every.count(fragment));
  }
  EXPECT_EQ(tally.count("game play is not active"), 3u);
  EXPECT_EQ(tally.count(""), written.size() + 1) << "every line contains the empty text";
  EXPECT_EQ(tally.lines(), written.size() + 1);
  // Of eleven lines, "game play is not active" repeats twice and "Tag Entered Droppoint" once: 11
  // - 2 - 1 = 8, with the empty line counted as one of them.
  EXPECT_EQ(tally.distinctLines(), 8u);
  EXPECT_TRUE(tally.complete());
}

// A start panel logs one line a frame: an idle 8,000 s at 60 frames a second.
TEST_F(ScriptLogTally, ALineWrittenEveryFrameIsKeptOnce) {
  LogTally tally;
  log::info("Scene 2 active");
  constexpr size_t kFrames = 480'000;
  for (size_t i = 0; i < kFrames; ++i) log::info("game play is not active");
  EXPECT_EQ(tally.distinctLines(), 2u);
  EXPECT_EQ(tally.count("game play is not active"), kFrames);
  // The extra one is "Scene 2 active", so a count adds up the repeats of different lines that hold
  // the text.
  EXPECT_EQ(tally.count("active"), kFrames + 1);
  EXPECT_EQ(tally.lines(), kFrames + 1);
}

struct CapCase {
  const char* name;
  size_t maxDistinct;
  size_t maxBytes;
};

class ScriptLogTallyCap : public ScriptLogTally, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ScriptLogTallyCap, NewLinesPastTheCapAreCountedButNotKept) {
  LogTally tally(GetParam().maxDistinct, GetParam().maxBytes);
  for (const char* line : {"one", "two", "three"}) log::info(line);
  // Three lines fill either cap exactly, and reaching a cap loses nothing yet.
  EXPECT_TRUE(tally.complete());
  log::info("four");
  log::info("four");
  log::info("two");  // a kept line still counts
  EXPECT_FALSE(tally.complete());
  // Both writes of "four" count here: the number is of lines lost, not of different lines lost.
  EXPECT_EQ(tally.unkeptLines(), 2u);
  EXPECT_EQ(tally.lines(), 6u);
  EXPECT_EQ(tally.distinctLines(), 3u);
  EXPECT_FALSE(tally.contains("four"));
  EXPECT_EQ(tally.count("two"), 2u);
  EXPECT_EQ(tally.count("o"), 3u) << "one, two, two: the kept lines only";
}

// One cap is out of reach in each case, so the other must act. The byte cap of 11 just holds
// "one", "two" and "three"; "four" would make it 15.
INSTANTIATE_TEST_SUITE_P(, ScriptLogTallyCap,
                         ::testing::Values(CapCase{"ByDistinctLines", 3, 1000},
                                           CapCase{"ByKeptBytes", 1000, 3 + 3 + 5}),
                         [](const ::testing::TestParamInfo<CapCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ScriptLogTally, SeesOnlyTheLinesWrittenWhileItLives) {
  log::info("before");
  // The optional lets the test end the tally halfway, while another sink is listening.
  std::optional<LogTally> tally;
  tally.emplace();
  log::info("during");
  EXPECT_EQ(tally->lines(), 1u);
  EXPECT_TRUE(tally->contains("during"));
  EXPECT_FALSE(tally->contains("before"));
  // Opened after "during" was written, so "after" is the one line it can hold.
  LogCapture after;
  tally.reset();
  log::info("after");
  EXPECT_EQ(after.count(""), 1u) << "other sinks go on when a tally ends";
}

}  // namespace
