// A headless run of the game: the start-up of both simulated networks shows in its log;
// without a network none of it does and the run still ends well.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "ads_fixture.h"

namespace {

struct GameRun {
  std::string output;
  int status = -1;
};

/// Runs the game headless on a preference store of its own: one file per test and process,
/// so runs in parallel (ctest -j, or another build's suites) never share one.
GameRun runGame(const std::string& arguments) {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string prefs = (std::filesystem::temp_directory_path() /
                             ("skyhaul-ads-headless-" + std::to_string(getpid()) + "-" + name +
                              ".sqlite"))
                                .string();
  std::filesystem::remove(prefs);
  const std::string command =
      std::string(SKYHAUL_BINARY) + " --seconds 3 --prefs " + prefs + " " + arguments + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  run.status = pclose(pipe);
  std::filesystem::remove(prefs);
  return run;
}

TEST(AdsHeadless, StartUpOfBothNetworksIsLogged) {
  ads_test::ScopedEnv noKey("SKYHAUL_AD_SDK_KEY", nullptr);
  const GameRun run = runGame("");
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
  const GameRun run = runGame("--online none");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* prefix : {"[Video network]", "[Mediation SDK]", "[Services core]", "Init "})
    EXPECT_EQ(run.output.find(prefix), std::string::npos) << prefix << "\n" << run.output;
  EXPECT_EQ(run.output.find("Error:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Scene 1 active"), std::string::npos) << run.output;
}

}  // namespace
