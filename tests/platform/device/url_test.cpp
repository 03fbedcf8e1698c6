// Opening links: only web and store links, with a log line either way, handed to the
// opener program without a shell; and the quit flag.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/quit.h"
#include "platform/device/url.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/game_process.h"

namespace {

/// Device services need no engine beyond the shared fixture's log capture.
class DeviceTest : public input_test::InputTest {};

TEST_F(DeviceTest, OpenURLAcceptsOnlyWebAndStoreLinks) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://example.com/app", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://itunes.apple.com/app/id123", false},  // not the game's store
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"", false},
      {"example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/;rm -rf /", false},
      {"https://example.com/\n", false},
      {" https://example.com", false},
      {"market:details", false},
      {"https://example.com/caf\xc3\xa9", false},  // raw UTF-8: percent-encode it
      {"https://ex\xe2\x80\xae"
       "ample.com",
       false},  // a right-to-left override
      {"https://example.com/caf%C3%A9", true},
  };
  for (const auto& c : cases) {
    logs.clear();
    EXPECT_EQ(engine::isOpenableURL(c.url), c.accepted) << c.url;
    EXPECT_EQ(engine::openURL(*game, c.url), c.accepted) << c.url;
    ASSERT_EQ(logs.lines().size(), 1u) << c.url;
    const auto& line = logs.lines().front();
    if (c.accepted) {
      EXPECT_EQ(line.text, "Opening link: " + c.url);
      EXPECT_EQ(line.kind, engine::LogKind::Info);
    } else {
      EXPECT_EQ(line.text.rfind("Refused to open link: ", 0), 0u) << line.text;
      EXPECT_EQ(line.kind, engine::LogKind::Warning);
    }
  }
}

TEST_F(DeviceTest, RefusedLinkIsLoggedWithControlCharactersEscaped) {
  engine::openURL(*game, "file:///x\n\x1b[2J");
  EXPECT_EQ(logs.lines().back().text, "Refused to open link: file:///x\\x0a\\x1b[2J");
}

/// Steps frames until the engine's link openers have ended (at most a few seconds).
void waitForOpeners(engine::Engine& game) {
  for (int i = 0; i < 500 && engine::runningLinkOpeners(game) > 0; ++i) {
    game.frame(1.0 / 60.0);
    usleep(10'000);
  }
}

TEST_F(DeviceTest, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  testing_support::TempFolder folder;
  const std::string record = folder.path() + "/arguments";
  const std::string opener =
      folder.write("opener", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                                 record + "'\nls /proc/$$/fd > '" + record + ".fds'\n");
  chmod(opener.c_str(), 0755);
  engine::setLinkOpener(*game, opener);
  const int held = open(opener.c_str(), O_RDONLY);
  ASSERT_GE(held, 3);
  // Characters a shell would act on: a command substitution, a separator, a background run.
  const std::string link = "https://example.com/?q=$(touch%20" + folder.path() + "/ran)&x=1;y=`id`";
  ASSERT_TRUE(engine::openURL(*game, link));
  waitForOpeners(*game);
  EXPECT_EQ(engine::runningLinkOpeners(*game), 0);
  std::ifstream in(record);
  std::string recorded((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(recorded, "[" + link + "]\n");
  // A file the game holds open (no close-on-exec) does not reach the opener.
  std::ifstream fdsIn(record + ".fds");
  std::vector<int> fds;
  for (int fd; fdsIn >> fd;) fds.push_back(fd);
  EXPECT_FALSE(fds.empty());
  EXPECT_EQ(std::count(fds.begin(), fds.end(), held), 0) << "descriptor " << held;
  close(held);
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/ran"));
  EXPECT_FALSE(logs.contains("Could not open link"));

  // A refused link never reaches the opener.
  std::filesystem::remove(record);
  EXPECT_FALSE(engine::openURL(*game, "file:///etc/passwd"));
  waitForOpeners(*game);
  EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(DeviceTest, AnOpenerThatFailsOrIsMissingIsReported) {
  testing_support::TempFolder folder;
  const std::string failing = folder.write("fails", "#!/bin/sh\nexit 3\n");
  chmod(failing.c_str(), 0755);
  engine::setLinkOpener(*game, failing);
  EXPECT_TRUE(engine::openURL(*game, "https://example.com"));
  waitForOpeners(*game);
  EXPECT_EQ(logs.count("Could not open link: https://example.com"), 1u);

  logs.clear();
  engine::setLinkOpener(*game, folder.path() + "/no-such-program");
  EXPECT_FALSE(engine::openURL(*game, "https://example.com"));
  EXPECT_EQ(logs.count("Could not open link: https://example.com"), 1u);
  EXPECT_EQ(engine::runningLinkOpeners(*game), 0);
}

TEST_F(DeviceTest, QuitSetsTheFlagUntilReset) {
  EXPECT_FALSE(engine::quitRequested(*game));
  engine::quitApplication(*game);
  EXPECT_TRUE(engine::quitRequested(*game));
  EXPECT_TRUE(logs.contains("Application quit requested"));
  engine::resetQuitRequest(*game);
  EXPECT_FALSE(engine::quitRequested(*game));
}

}  // namespace
