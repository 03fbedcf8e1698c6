// A headless run of the game: the start-up of both simulated networks shows in its log;
// without a network none of it does and the run still ends well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/ads_fixture.h"
#include "tests/support/game_process.h"

namespace {

struct GameRun {
  std::string output;
  int status = -1;
};

/// Runs the game headless for 3 s on a preference store of its own, so runs in parallel
/// never share one.
GameRun runGame(std::vector<std::string> arguments) {
  testing_support::TempFolder folder;
  std::vector<std::string> args = {"--seconds", "3", "--prefs", folder.path() + "/prefs.sqlite"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  const testing_support::ProcessResult result = testing_support::runBinary(args);
  return {result.output, result.exitCode};
}

TEST(AdsHeadless, StartUpOfBothNetworksIsLogged) {
  ads_test::ScopedEnv noKey("SKYHAUL_AD_SDK_KEY", nullptr);
  const GameRun run = runGame({});
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* line :
       {"[Video network] initialising game", "[Video network] initialised", "Init Success",
        "[Mediation SDK] initialising", "[Mediation SDK] initialised",
        "[Services core] initialising for environment \"Production\""})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("Error:"), std::string::npos) << run.output;
}

TEST(AdsHeadless, OfflineRunStartsNoNetwork) {
  ads_test::ScopedEnv noKey("SKYHAUL_AD_SDK_KEY", nullptr);
  const GameRun run = runGame({"--online", "none"});
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* prefix : {"[Video network]", "[Mediation SDK]", "[Services core]", "Init "})
    EXPECT_EQ(run.output.find(prefix), std::string::npos) << prefix << "\n" << run.output;
  EXPECT_EQ(run.output.find("Error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Scene 1 active"), std::string::npos) << run.output;
}

}  // namespace
