// The debug log: one line per message, on stdout when echo is on, seen by every capture.

#include "platform/core/log.h"

#include <gmock/gmock.h>

#include "tests/support/error_lines.h"

namespace {

using engine::LogCapture;
using engine::LogKind;
namespace log = engine::log;

// The echo is global: every test puts it back on.
class CoreLog : public testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a test that returns early with the echo off does not
  // silence the next one.
  ~CoreLog() override { log::setEcho(true); }
};

TEST_F(CoreLog, CaptureSeesEveryLineWithItsKind) {
  testing_support::expectErrorLine("went wrong");
  log::info("before the capture");
  LogCapture capture;
  // The echo goes off before the three captured lines, which shows that a capture does not depend
  // on it.
  log::setEcho(false);
  log::info("plain line");
  log::warning("careful");
  log::error("went wrong");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].kind, LogKind::Info);
  EXPECT_EQ(capture.lines()[1].kind, LogKind::Warning);
  EXPECT_EQ(capture.lines()[2].kind, LogKind::Error);
  EXPECT_THAT(capture.texts(), testing::ElementsAre("plain line", "careful", "went wrong"));
  EXPECT_EQ(capture.errors(), 1u);
  EXPECT_TRUE(capture.contains("wrong"));
  EXPECT_FALSE(capture.contains("before the capture"));
  // Each of the three lines holds one "e", which gives 3.
  EXPECT_EQ(capture.count("e"), 3u);
  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(capture.errors(), 0u);
}

TEST_F(CoreLog, NestedCapturesAllSeeEachLine) {
  testing_support::expectErrorLine("two");
  log::setEcho(false);
  LogCapture outer;
  log::info("one");
  {
    // Lives only for this block: it misses "one" and "three", while the outer capture goes on
    // after it is gone.
    LogCapture inner;
    log::error("two");
    EXPECT_THAT(inner.texts(), testing::ElementsAre("two"));
  }
  log::info("three");
  EXPECT_THAT(outer.texts(), testing::ElementsAre("one", "two", "three"));
}

TEST_F(CoreLog, EchoWritesOneLinePerMessageToStdout) {
  testing_support::expectErrorLine("no scene");
  log::setEcho(true);
  testing::internal::CaptureStdout();
  log::info("menu started");
  log::warning("slow frame");
  log::error("no scene");
  log::setEcho(false);
  log::info("not echoed");
  // Information lines carry no prefix, and the line logged after the echo went off is missing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "menu started\nWarning: slow frame\nError: no scene\n");
}

TEST_F(CoreLog, EchoKeepsAMessageWithLineBreaksOnOneLine) {
  testing_support::expectErrorLine("first");
  log::setEcho(true);
  testing::internal::CaptureStdout();
  // Each break character becomes one space, so "\r\n" leaves two between second and third.
  log::error("first\nsecond\r\nthird");
  // The length is given because a plain literal would end at the NUL and log only "a".
  log::info(std::string("a\0b", 3));
  log::setEcho(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: first second  third\na b\n");
}

TEST_F(CoreLog, TextWithoutTerminatorOrWithNulIsWrittenWhole) {
  LogCapture capture;
  log::setEcho(false);
  const std::string withNul("a\0b", 3);
  // The view ends in the middle of a longer literal with no terminator after "abc"; reading on to
  // one would give "abcdef".
  log::info(std::string_view("abcdef").substr(0, 3));
  log::info(withNul);
  EXPECT_EQ(capture.lines()[0].text, "abc");
  // A capture keeps the NUL as it was, whereas the echo writes a space.
  EXPECT_EQ(capture.lines()[1].text, withNul);
}

}  // namespace
