// The device settings file and what the headless device reports from it.

#include "platform/device/device_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "tests/support/game_process.h"

namespace {

using engine::Reachability;

// Points the SKYHAUL_ASSETS variable at a temporary folder, puts a device.json or something
// unreadable there, and checks which settings the engine arrives at and what it logs. The loader
// returns a failure to its caller, while deviceSettingsOrDefaults() turns it into defaults and a
// log line where one is due. The variable belongs to the whole process, so the destructor clears
// it; the test of the shipped file relies on that. The last test starts the real game with such a
// folder.
class DeviceSettingsTest : public ::testing::Test {
 protected:
  DeviceSettingsTest() { engine::log::setEcho(false); }
  ~DeviceSettingsTest() override {
    unsetenv("SKYHAUL_ASSETS");
    engine::log::setEcho(true);
  }
  // Without a text this only sets the variable and leaves the settings folder as it is, so callers
  // empty or prepare that folder first. The temporary stream closes at the end of its statement,
  // so the file is complete before it is read.
  void useAssets(const std::optional<std::string>& deviceJson) {
    if (deviceJson) {
      std::filesystem::create_directories(folder.path() + "/settings");
      std::ofstream(folder.path() + "/settings/device.json") << *deviceJson;
    }
    setenv("SKYHAUL_ASSETS", folder.path().c_str(), 1);
  }
  testing_support::TempFolder folder;
  engine::LogCapture logs;
};

TEST_F(DeviceSettingsTest, ShippedFileSaysLocalAreaNetwork) {
  EXPECT_EQ(engine::deviceSettingsOrDefaults().online, Reachability::LocalAreaNetwork);
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(DeviceSettingsTest, FileDecidesAndBadFieldsFallBackWithOneWarning) {
  struct Case {
    std::optional<std::string> file;
    Reachability expected;
    size_t warnings;
  };
  // A missing file and a missing field are normal and give the default silently. A wrong value, a
  // wrong kind of root and broken JSON give the same default with one warning.
  const Case cases[] = {
      {std::nullopt, Reachability::LocalAreaNetwork, 0},
      {R"({"online": "none"})", Reachability::NotReachable, 0},
      {R"({"online": "carrier"})", Reachability::CarrierData, 0},
      {R"({})", Reachability::LocalAreaNetwork, 0},
      {R"({"online": "wifi"})", Reachability::LocalAreaNetwork, 1},
      {R"({"online": 3})", Reachability::LocalAreaNetwork, 1},
      {R"([1, 2])", Reachability::LocalAreaNetwork, 1},
      {R"({"online": )", Reachability::LocalAreaNetwork, 1},
  };
  for (const Case& c : cases) {
    // Starts from nothing, so that a case without a file does not find the one from the case
    // before.
    std::filesystem::remove_all(folder.path() + "/settings");
    useAssets(c.file);
    logs.clear();
    EXPECT_EQ(engine::deviceSettingsOrDefaults().online, c.expected)
        << c.file.value_or("(no file)");
    EXPECT_EQ(logs.lines().size(), c.warnings) << c.file.value_or("(no file)");
  }
}

TEST_F(DeviceSettingsTest,
       TheLoaderFailsOnlyWhenTheFileGivesNoSettingsAndLeavesTheLineToItsCaller) {
  struct Case {
    std::optional<std::string> file;
    bool loaded;
    engine::FileProblem problem;
    const char* error;  // the end of the failure's line
  };
  // The file problem tells only whether the file could be read: broken JSON and a list are
  // failures with None, as their bytes did arrive. One bad field does not fail the load, so "wifi"
  // still counts as loaded.
  const Case cases[] = {
      {std::nullopt, false, engine::FileProblem::Missing, "cannot be read (it does not exist)"},
      {R"([1, 2])", false, engine::FileProblem::None, "/settings/device.json: not an object"},
      {R"({"online": )", false, engine::FileProblem::None, "not valid JSON"},
      {R"({"online": "wifi"})", true, engine::FileProblem::None, ""},
      {R"({"online": "none"})", true, engine::FileProblem::None, ""},
  };
  for (const Case& c : cases) {
    const std::string name = c.file.value_or("(no file)");
    std::filesystem::remove_all(folder.path() + "/settings");
    useAssets(c.file);
    logs.clear();
    const engine::Loaded<engine::DeviceSettings> settings = engine::loadDeviceSettings();
    EXPECT_EQ(static_cast<bool>(settings), c.loaded) << name;
    EXPECT_EQ(settings.fileProblem, c.problem) << name;
    if (c.loaded) {
      EXPECT_TRUE(settings.error.empty()) << name;
    } else {
      EXPECT_NE(settings.error.find(c.error), std::string::npos) << name << ": " << settings.error;
      EXPECT_TRUE(logs.lines().empty()) << name << ": the caller logs the failure";
    }
  }
}

/// Runs `check` in a child process without root's right to read everything (as "nobody"
/// when the tests run as root) and returns whether it held. A crash counts as false.
bool holdsWithoutPrivileges(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    // The group must be dropped first, because after setuid the process no longer has the right to
    // change it. If either step fails, the child exits with 3 and the result is false, so the
    // check never runs with root's rights.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    // _exit ends the child at once, without the exit handlers and static destructors it inherited
    // from the test process.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal did not exit normally, so WIFEXITED is false and a crash is not
  // taken for success.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DeviceSettingsTest, APathThatCannotBeReadGivesTheDefaultsAndOneLineNamingIt) {
  const std::string settings = folder.path() + "/settings";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  // The first link points to its own name in its own folder, so following it never ends. The links
  // to /dev/zero and /proc lead to things that open without an error, so they must be told apart
  // by what they are.
  const Case cases[] = {
      {"symlink loop",
       [&] {
         std::filesystem::create_directories(settings);
         std::filesystem::create_symlink("device.json", settings + "/device.json");
       },
       "its path is a loop of symbolic links"},
      {"folder", [&] { std::filesystem::create_directories(settings + "/device.json"); },
       "it is a folder"},
      {"device",
       [&] {
         std::filesystem::create_directories(settings);
         std::filesystem::create_symlink("/dev/zero", settings + "/device.json");
       },
       "it is a device"},
      {"live system file",
       [&] {
         std::filesystem::create_directories(settings);
         std::filesystem::create_symlink("/proc/self/status", settings + "/device.json");
       },
       "live system file"},
  };
  for (const Case& c : cases) {
    // remove_all deletes a symbolic link itself and does not follow it, so /dev/zero and the /proc
    // entry are left alone.
    std::filesystem::remove_all(settings);
    c.make();
    // No text is passed, because make() has already put the path in place and writing would go
    // through the link.
    useAssets(std::nullopt);
    logs.clear();
    EXPECT_EQ(engine::deviceSettingsOrDefaults().online, Reachability::LocalAreaNetwork) << c.what;
    // Must stop the test when it fails, since front() on an empty list is undefined.
    ASSERT_EQ(logs.lines().size(), 1u) << c.what;
    const std::string& line = logs.lines().front().text;
    EXPECT_NE(line.find(settings + "/device.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }

  // An asset folder whose path is longer than the system takes.
  const std::string longPath = folder.path() + "/" + std::string(5000, 'a');
  // Nothing is created at this path: 5000 characters exceed what Linux allows for a path (4096
  // bytes) and for a single name (255), so the lookup itself fails.
  setenv("SKYHAUL_ASSETS", longPath.c_str(), 1);
  logs.clear();
  EXPECT_EQ(engine::deviceSettingsOrDefaults().online, Reachability::LocalAreaNetwork);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines().front().text.find("its path is too long"), std::string::npos);
}

TEST_F(DeviceSettingsTest, AnUnreadableSettingsFolderGivesTheDefaults) {
  // The file says "none" while the default is the local network, so getting the local network
  // proves that the file was not read.
  useAssets(R"({"online": "none"})");
  // The outer folder is opened to everyone so that the child's refusal comes from the settings
  // folder, whose mode 0 blocks the lookup of names inside it.
  chmod(folder.path().c_str(), 0755);
  chmod((folder.path() + "/settings").c_str(), 0);
  EXPECT_TRUE(holdsWithoutPrivileges([] {
    // After the fork the child has its own copy of memory and its log lines never reach `logs`
    // here. It captures and counts them itself and passes back only the exit status.
    engine::LogCapture childLogs;
    return engine::deviceSettingsOrDefaults().online == Reachability::LocalAreaNetwork &&
           childLogs.lines().size() == 1 && childLogs.contains("permission denied");
  }));
  // Access is given back because an ordinary user cannot list or empty a folder with mode 0. The
  // check above is an EXPECT, so this line runs even when it fails.
  chmod((folder.path() + "/settings").c_str(), 0755);
}

TEST_F(DeviceSettingsTest, TheGameStartsWithTheFileAndTheOptionWins) {
  // A copy of the game's assets whose device says it is offline.
  const std::string assets = folder.path() + "/assets";
  // Must come before setenv: assetDir() has to name the game's own assets here, not the copy.
  std::filesystem::copy(engine::assetDir(), assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets + "/settings/device.json") << R"({"online": "none"})";
  setenv("SKYHAUL_ASSETS", assets.c_str(), 1);
  const std::vector<std::string> run = {"--seconds", "2", "--prefs",
                                        folder.path() + "/prefs.sqlite"};

  auto byFile = testing_support::runBinary(run);
  EXPECT_EQ(byFile.exitCode, 0) << byFile.output;
  // The missing "[Mediation SDK]" line is the sign that the game took itself to be offline.
  EXPECT_EQ(byFile.output.find("[Mediation SDK]"), std::string::npos) << byFile.output;

  std::vector<std::string> online = run;
  // The file still says "none" in this second run, so the SDK line can only come from the option
  // overruling it.
  online.insert(online.end(), {"--online", "lan"});
  auto byOption = testing_support::runBinary(online);
  EXPECT_EQ(byOption.exitCode, 0) << byOption.output;
  EXPECT_NE(byOption.output.find("[Mediation SDK] initialising"), std::string::npos)
      << byOption.output;
}

}  // namespace
