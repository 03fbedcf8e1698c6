// Parsing scenario scripts: words, quotes, comments, and the line number of a bad line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/scenario.h"

namespace {

using engine::script::CommandKind;
using engine::script::parseScenario;

// Turns script text into commands with parseScenario and checks the fields that each kind of
// command fills, then the errors for bad lines. Lines are numbered from 1 as they stand in the
// text, comments and blank lines included, though these yield no command. Parsing stops at the
// first bad line and keeps the commands read before it. Tests look at the error before they touch
// the commands, since a failed parse may hold fewer than expected.
TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
  auto s = parseScenario(
      "# boot\n"
      "pref coins int 2500\n"
      "\n"
      "online carrier   # set before scene 0\n"
      "frames 3\n"
      "wait 1.5\n"
      "click TruckSelectionPanel/back\n"
      "back\n"
      "pointer move 10 -20.5\n"
      "axis \"Mouse X\" 0.25\n"
      "pref level0 text \"un locked\"\n"
      "expect text ScoreText \"Coins: 5 # not a comment\"\n"
      "expect interactable SteerButton no\n"
      "expect value VolumeSlider 0.5\n"
      "expect no-pref Truck1\n"
      "expect scene 1\n"
      "expect timescale 0\n"
      "expect log \"say \\\"hi\\\"\"\n"
      "print mainPanel");
  ASSERT_FALSE(s.error) << s.error->message;
  // Nineteen lines less the opening comment and the blank line.
  ASSERT_EQ(s.commands.size(), 17u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, CommandKind::Pref);
  EXPECT_EQ(c[0].line, 2);
  // The count field serves whole numbers of several kinds: a saved int here, frames in c[2] and a
  // scene in c[13].
  EXPECT_EQ(c[0].count, 2500);
  EXPECT_EQ(c[1].kind, CommandKind::Online);
  EXPECT_EQ(c[1].text, "carrier");
  // The source is the command as written, without the trailing comment and the spaces before it.
  EXPECT_EQ(c[1].source, "online carrier");
  EXPECT_EQ(c[2].count, 3);
  EXPECT_DOUBLE_EQ(c[3].number, 1.5);
  EXPECT_EQ(c[4].name, "TruckSelectionPanel/back");
  EXPECT_EQ(c[5].kind, CommandKind::Back);
  EXPECT_EQ(c[6].pointer, engine::script::PointerStep::Move);
  EXPECT_DOUBLE_EQ(c[6].number2, -20.5);
  EXPECT_EQ(c[7].name, "Mouse X");
  EXPECT_EQ(c[8].prefType, engine::script::PrefType::Text);
  EXPECT_EQ(c[8].text, "un locked");
  // Inside quotes a # is plain text and starts no comment.
  EXPECT_EQ(c[9].text, "Coins: 5 # not a comment");
  EXPECT_FALSE(c[10].flag);
  EXPECT_EQ(c[11].kind, CommandKind::ExpectValue);
  EXPECT_EQ(c[12].kind, CommandKind::ExpectNoPref);
  EXPECT_EQ(c[13].count, 1);
  EXPECT_DOUBLE_EQ(c[14].number, 0.0);
  // The script itself reads "say \"hi\"": a backslash keeps a quote from closing the word, and is
  // dropped from the result.
  EXPECT_EQ(c[15].text, "say \"hi\"");
  // The last line has no line break after it and must still be read.
  EXPECT_EQ(c[16].line, 19);
}

TEST(ScriptParser, KeysByTheirNameQuotedWhenTheyHoldASpace) {
  // The space in "Left Shift" would split it into two words, so it needs the quotes; Return does
  // not.
  auto s = parseScenario("key Return down\nkey \"Left Shift\" up\npad \"Pad LeftY\" -0.75\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Key);
  EXPECT_EQ(s.commands[0].name, "Return");
  // For a key the flag means down, so "up" gives false.
  EXPECT_TRUE(s.commands[0].flag);
  EXPECT_EQ(s.commands[1].name, "Left Shift");
  EXPECT_FALSE(s.commands[1].flag);
  EXPECT_EQ(s.commands[2].kind, CommandKind::Pad);
  EXPECT_EQ(s.commands[2].name, "Pad LeftY");
  EXPECT_DOUBLE_EQ(s.commands[2].number, -0.75);
}

TEST(ScriptParser, PointerTakesAPositionOrAUiElementsName) {
  auto s = parseScenario(
      "pointer down GasPedal\npointer move VehicleUI/SteeringWheel\npointer up 3 4\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].pointer, engine::script::PointerStep::Down);
  EXPECT_EQ(s.commands[0].name, "GasPedal");
  EXPECT_EQ(s.commands[1].pointer, engine::script::PointerStep::Move);
  EXPECT_EQ(s.commands[1].name, "VehicleUI/SteeringWheel");
  // An empty name is how a reader of the command tells a position from an element.
  EXPECT_EQ(s.commands[2].name, "") << "a position names no element";
  EXPECT_DOUBLE_EQ(s.commands[2].number, 3.0);
  EXPECT_DOUBLE_EQ(s.commands[2].number2, 4.0);
}

TEST(ScriptParser, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    std::string line;
    // Matched anywhere in the message, so a case can pin as little as "usage".
    std::string fragment;
  };
  // The cases run from unknown words, through a wrong number of words, to values of the wrong form
  // or range. "key Left Shift down" fails because without quotes it has four words where three are
  // wanted. "pad" takes -1 to 1, so 1.5 is a number and still refused. The last two break the
  // quoting: one quote is left open, the other starts in the middle of a word.
  const std::vector<Case> cases = {
      {"jump 3", "unknown command \"jump\""},
      {"frames", "a whole number"},
      {"frames -1", "a whole number"},
      {"frames 2.5", "a whole number"},
      {"wait soon", "seconds"},
      {"wait -1", "seconds"},
      {"click", "one object name"},
      {"click a b", "one object name"},
      {"back now", "usage: back"},
      {"pointer press 1 2", "unknown pointer action \"press\""},
      {"pointer down 1", "usage"},
      {"pointer down x 2", "two numbers"},
      {"pointer down", "usage"},
      {"pointer up 1e3", "usage"},  // a lone number is a position without its Y
      {"pointer move VehicleUI//GasPedal", "not a valid object path"},
      {"axis Horizontal", "usage"},
      {"key Return", "usage: key NAME down|up"},
      {"key Left Shift down", "usage: key NAME down|up"},
      {"key Return pressed", "unknown key action \"pressed\""},
      {"key \"\" down", "usage: key NAME down|up"},
      {"pad \"Pad LeftX\"", "usage: pad NAME VALUE"},
      {"pad \"Pad LeftX\" 1.5", "from -1 to 1"},
      {"pad \"Pad LeftX\" left", "from -1 to 1"},
      {"axis Horizontal left", "number"},
      {"pref coins int many", "not a whole number"},
      {"pref Volume float loud", "not a number"},
      {"pref coins bool 1", "unknown pref type"},
      {"online wifi", "none|carrier|lan"},
      {"expect", "needs what to check"},
      {"expect visible x", "unknown check"},
      {"expect text ScoreText", "usage"},
      {"expect value VolumeSlider high", "usage"},
      {"expect interactable x maybe", "yes|no"},
      {"expect scene one", "usage"},
      {"expect timescale nan", "usage"},
      {"expect log \"unclosed", "not closed"},
      {"click ab\"c", "double quote inside a word"},
  };
  for (const auto& c : cases) {
    auto s = parseScenario("frames 1\n# comment\n" + c.line + "\nframes 2\n");
    // Must stop here without an error, as the lines below read its fields.
    ASSERT_TRUE(s.error) << c.line;
    EXPECT_EQ(s.error->line, 3) << c.line;
    EXPECT_NE(s.error->message.find(c.fragment), std::string::npos)
        << c.line << " -> " << s.error->message;
    // One command, not two: the comment gives none, and the good "frames 2" after the error is not
    // read.
    EXPECT_EQ(s.commands.size(), 1u) << "the lines before the bad one";
  }
}

TEST(ScriptParser, ExpectPlayingTakesAClipAndYesOrNo) {
  auto s = parseScenario("expect playing engine yes\nexpect playing \"menu music\" no\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::ExpectPlaying);
  EXPECT_EQ(s.commands[0].text, "engine");
  EXPECT_TRUE(s.commands[0].flag);
  EXPECT_EQ(s.commands[1].text, "menu music");
  EXPECT_FALSE(s.commands[1].flag);
  // The valid form has exactly a clip that is not empty and then yes or no, so a missing, empty,
  // unknown or extra word must each bring up the usage text.
  for (const char* bad : {"expect playing", "expect playing engine", "expect playing engine maybe",
                          "expect playing \"\" yes", "expect playing engine yes now"}) {
    auto b = parseScenario(bad);
    ASSERT_TRUE(b.error) << bad;
    EXPECT_NE(b.error->message.find("expect playing CLIP yes|no"), std::string::npos)
        << bad << " -> " << b.error->message;
  }
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  // The last text has a line of spaces, a tab and a carriage return, which counts as blank. No
  // commands is no parse error; it is the run that refuses such a script.
  for (const char* text : {"", "\n\n", "# only a comment", "   \t  \r\n# x\r\n"}) {
    auto s = parseScenario(text);
    EXPECT_FALSE(s.error) << text;
    EXPECT_TRUE(s.commands.empty()) << text;
  }
}

TEST(ScriptParser, WindowsLineEndingsAreAccepted) {
  // If the carriage return stayed on the word, "1\r" would not be a whole number and the line
  // would fail.
  auto s = parseScenario("frames 2\r\nexpect scene 1\r\n");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[1].count, 1);
}

}  // namespace
