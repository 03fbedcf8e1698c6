// Opening links: only web and store links, with a log line either way; and the quit flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_fixture.h"
#include "platform/device/quit.h"
#include "platform/device/url.h"

namespace {

/// Device services need no engine beyond the shared fixture's log capture.
class DeviceTest : public input_test::InputTest {};

// The check and the opening call must agree on every link. The scheme is matched without regard to
// case, needs its "//" and must have something after it; a space, a line break or a raw non-ASCII
// byte refuses the whole link, while the percent-encoded form passes.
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
      {"itms-apps://itunes.apple.com/app/id123", true},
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
      {"https://example.com/caf\xc3\xa9", false},          // raw UTF-8: percent-encode it
      {"https://ex\xe2\x80\xae" "ample.com", false},          // a right-to-left override
      {"https://example.com/caf%C3%A9", true},
  };
  for (const auto& c : cases) {
    // Cleared for each link, so the single line expected below belongs to this one. It also proves
    // that isOpenableURL logs nothing itself, since both calls have run by then.
    logs.clear();
    EXPECT_EQ(engine::isOpenableURL(c.url), c.accepted) << c.url;
    EXPECT_EQ(engine::openURL(c.url), c.accepted) << c.url;
    ASSERT_EQ(logs.lines().size(), 1u) << c.url;
    const auto& line = logs.lines().front();
    if (c.accepted) {
      EXPECT_EQ(line.text, "Opening link: " + c.url);
      EXPECT_EQ(line.kind, engine::LogKind::Info);
    } else {
      // rfind with position 0 tests for a prefix; the rest is not compared because the link may be
      // logged in escaped form.
      EXPECT_EQ(line.text.rfind("Refused to open link: ", 0), 0u) << line.text;
      EXPECT_EQ(line.kind, engine::LogKind::Warning);
    }
  }
}

// The line break and the escape byte come out as the visible text \x0a and \x1b, so the entry
// stays on one line.
TEST_F(DeviceTest, RefusedLinkIsLoggedWithControlCharactersEscaped) {
  engine::openURL("file:///x\n\x1b[2J");
  EXPECT_EQ(logs.lines().back().text, "Refused to open link: file:///x\\x0a\\x1b[2J");
}

// Quitting only raises a flag kept for this game and returns to the caller; it stays up until it
// is reset.
TEST_F(DeviceTest, QuitSetsTheFlagUntilReset) {
  EXPECT_FALSE(engine::quitRequested(*game));
  engine::quitApplication(*game);
  EXPECT_TRUE(engine::quitRequested(*game));
  EXPECT_TRUE(logs.contains("Application quit requested"));
  engine::resetQuitRequest(*game);
  EXPECT_FALSE(engine::quitRequested(*game));
}

}  // namespace
