// Determinism: the same scenario run twice, each time in a fresh process, does the same —
// the same log, the same saved values and the same object poses, as the run hash shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

/// The hash a run prints with --hash, or "" when it printed none.
std::string runHashOf(const testing_support::ProcessResult& run) {
  const std::string prefix = "Run hash: ";
  const size_t at = run.output.rfind(prefix);
  if (at == std::string::npos) return "";
  return run.output.substr(at + prefix.size(), 16);
}

testing_support::ProcessResult runScript(const std::string& name,
                                         std::vector<std::string> options = {}) {
  options.insert(options.begin(),
                 {"--script", std::string(SKYHAUL_TEST_DIR) + "/scenarios/" + name, "--hash"});
  return testing_support::runBinary(options);
}

TEST(Determinism, AScenarioRunTwiceInFreshProcessesGivesTheSameHash) {
  // A level played from the menu: physics, the crane's timeline, saved coins and adverts.
  const auto first = runScript("level3_delivery_via_menu.txt");
  const auto second = runScript("level3_delivery_via_menu.txt");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string hash = runHashOf(first);
  ASSERT_EQ(hash.size(), 16u) << first.output;
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
  EXPECT_EQ(runHashOf(second), hash);

  // A run that does something else tells itself apart.
  const auto other = runScript("level_water_fail.txt", {"--level", "3"});
  ASSERT_EQ(other.exitCode, 0) << other.output;
  EXPECT_NE(runHashOf(other), hash);
}

TEST(Determinism, AnOpenEndedRunGivesTheSameHashEachTime) {
  testing_support::TempFolder folder;
  std::vector<std::string> hashes;
  for (int i = 0; i < 2; ++i) {
    const auto run =
        testing_support::runBinary({"--seconds", "4", "--hash", "--prefs",
                                    folder.path() + "/run" + std::to_string(i) + ".sqlite"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    hashes.push_back(runHashOf(run));
  }
  ASSERT_EQ(hashes[0].size(), 16u);
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
