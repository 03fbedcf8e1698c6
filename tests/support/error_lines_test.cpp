// The error-line watcher itself: it must fail a test on an undeclared error line and on a
// declared one that never came, and let a declared one pass. The cases that must fail are
// disabled here and run in a child copy of this test program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/core/log.h"
#include "tests/support/error_lines.h"
#include "tests/support/game_process.h"

namespace {

using testing_support::expectErrorLine;

TEST(DISABLED_ErrorLinesProbe, Undeclared) {
  engine::log::setEcho(false);
  engine::log::error("probe: the store is on fire");
  engine::log::setEcho(true);
}

TEST(DISABLED_ErrorLinesProbe, DeclaredButMissing) { expectErrorLine("probe: never logged"); }

TEST(DISABLED_ErrorLinesProbe, Declared) {
  expectErrorLine("store is on fire");
  engine::log::setEcho(false);
  engine::log::error("probe: the store is on fire");
  engine::log::warning("probe: a warning is never an error");
  engine::log::setEcho(true);
}

std::string self() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

testing_support::ProcessResult runProbe(const std::string& name) {
  return testing_support::runProgram(self(), {"--gtest_also_run_disabled_tests",
                                              "--gtest_filter=DISABLED_ErrorLinesProbe." + name});
}

TEST(ErrorLines, AnUndeclaredErrorLineFailsTheTest) {
  const auto run = runProbe("Undeclared");
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("unexpected error line: probe: the store is on fire"),
            std::string::npos)
      << run.output;
}

TEST(ErrorLines, ADeclaredLineThatNeverComesFailsTheTest) {
  const auto run = runProbe("DeclaredButMissing");
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("expected an error line containing \"probe: never logged\""),
            std::string::npos)
      << run.output;
}

TEST(ErrorLines, ADeclaredErrorLinePasses) {
  const auto run = runProbe("Declared");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

}  // namespace
