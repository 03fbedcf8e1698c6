// The recorder's lines: keys and controller inputs by name (quoted when the name needs it),
// pointer steps and frames, read back by the scenario parser as the same input.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/gl/input_recorder.h"
#include "platform/script/scenario.h"
#include "tests/support/game_process.h"

namespace {

using engine::script::CommandKind;

TEST(InputRecorder, WritesKeyAndPadLinesThatParseBackToTheSameInput) {
  testing_support::TempFolder folder;
  const std::string path = folder.path() + "/rec.txt";
  {
    // The recorder is destroyed at the end of this block, before the file is opened for reading,
    // so the checks do not depend on when it flushes.
    engine::gl::InputRecorder rec(path);
    ASSERT_TRUE(rec.ok());
    rec.key("Return", true);
    rec.key("Left Shift", true);
    rec.key("Pad A", false);
    rec.key("#", true);
    rec.key("\"", true);
    rec.pad("Pad LeftX", -0.123456789f);
    rec.pointer("down", {960.5f, 562.25f});
    rec.frame(1.0 / 60.0);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // The leading newline means something must stand before the first key line. It is not a command:
  // the eight calls above parse back to exactly eight commands.
  EXPECT_NE(s.find("\nkey Return down\nkey \"Left Shift\" down\nkey \"Pad A\" up\n"),
            std::string::npos)
      << s;

  const engine::script::Scenario parsed = engine::script::parseScenario(s);
  ASSERT_FALSE(parsed.error) << parsed.error->message << "\n" << s;
  ASSERT_EQ(parsed.commands.size(), 8u);
  const auto& c = parsed.commands;
  struct Key {
    const char* name;
    bool down;
  };
  const Key keys[] = {
      {"Return", true}, {"Left Shift", true}, {"Pad A", false}, {"#", true}, {"\"", true}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c[i].kind, CommandKind::Key) << i;
    EXPECT_EQ(c[i].name, keys[i].name) << i;
    EXPECT_EQ(c[i].flag, keys[i].down) << i;
  }
  EXPECT_EQ(c[5].kind, CommandKind::Pad);
  EXPECT_EQ(c[5].name, "Pad LeftX");
  // Enough digits must be written to pick out the same float: -0.123457, cut to six, would read
  // back as a different one.
  EXPECT_EQ(static_cast<float>(c[5].number), -0.123456789f) << "read back to the same float";
  EXPECT_EQ(c[6].kind, CommandKind::Pointer);
  EXPECT_EQ(c[7].kind, CommandKind::Frame);
  // Compared as a double with no cast, so a step written as 0.0166667 would fail.
  EXPECT_EQ(c[7].number, 1.0 / 60.0);
}

TEST(InputRecorder, ScriptWordsQuoteOnlyWhatNeedsIt) {
  // A space, a backslash, a quote or an empty name forces quotes, and inside them a backslash or
  // quote gets a backslash before it: the three characters a\b become the six of "a\\b". Unquoted,
  // an empty name would leave no word on the line.
  const std::pair<const char*, const char*> cases[] = {{"Up", "Up"},
                                                       {"Keypad Enter", "\"Keypad Enter\""},
                                                       {"", "\"\""},
                                                       {"a\\b", "\"a\\\\b\""},
                                                       {"\"", "\"\\\"\""}};
  for (const auto& [name, word] : cases) EXPECT_EQ(engine::gl::scriptWord(name), word) << name;
}

}  // namespace
