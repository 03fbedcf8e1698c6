// Parsing the checks of what components and class-wide values hold: colour, drag, enabled,
// scale, field, sound-count and timescale-between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/scenario.h"

namespace {

using engine::script::CommandKind;
using engine::script::parseScenario;

// Feeds script text to parseScenario and looks at what comes back: commands in script order, or an
// error with a line number and a message. The commands share one set of general fields, so these
// checks pin which argument lands in which field for each kind of check. No game runs here;
// whether a check holds is not decided by the parser.
TEST(ScriptParserStateChecks, ReadsEachCheckIntoItsCommand) {
  auto s = parseScenario(
      "expect color FuelBar/Full 0.3 1 0.5 0.25 0.01\n"
      "expect drag TruckHauler 15\n"
      "expect enabled Aeroplane AeroplaneInput no\n"
      "expect scale \"Pickup 1\" 1.5 -2 +3 0\n"
      "expect field mainmenu.currentlevel 3\n"
      "expect field GamePlay.timebool false\n"
      "expect sound-count click 0\n"
      "expect timescale-between 0.1 0.1\n");
  // Stops the test on a parse error, with its message, before the commands are indexed.
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 8u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, CommandKind::ExpectColor);
  EXPECT_EQ(c[0].name, "FuelBar/Full");
  // 0.3 has no exact float form, so this would fail if the number were narrowed to a float on the
  // way.
  EXPECT_DOUBLE_EQ(c[0].number, 0.3);
  EXPECT_DOUBLE_EQ(c[0].number2, 1.0);
  EXPECT_DOUBLE_EQ(c[0].number3, 0.5);
  EXPECT_DOUBLE_EQ(c[0].number4, 0.25);
  EXPECT_DOUBLE_EQ(c[0].number5, 0.01);
  EXPECT_EQ(c[1].kind, CommandKind::ExpectDrag);
  EXPECT_DOUBLE_EQ(c[1].number, 15.0);
  EXPECT_EQ(c[2].kind, CommandKind::ExpectEnabled);
  EXPECT_EQ(c[2].name, "Aeroplane");
  EXPECT_EQ(c[2].text, "AeroplaneInput");
  // The closing word "no" becomes a false flag, while the component's name goes to text.
  EXPECT_FALSE(c[2].flag);
  EXPECT_EQ(c[3].kind, CommandKind::ExpectScale);
  EXPECT_EQ(c[3].name, "Pickup 1");
  // A sign is accepted on either side: "-2" and "+3" both parse.
  EXPECT_DOUBLE_EQ(c[3].number2, -2.0);
  EXPECT_DOUBLE_EQ(c[3].number3, 3.0);
  EXPECT_DOUBLE_EQ(c[3].number4, 0.0);
  EXPECT_EQ(c[4].kind, CommandKind::ExpectField);
  EXPECT_EQ(c[4].name, "mainmenu.currentlevel");
  // A field's expected value is kept twice, as written and as a number, since it may also be true
  // or false.
  EXPECT_EQ(c[4].text, "3");
  EXPECT_DOUBLE_EQ(c[4].number, 3.0);
  EXPECT_EQ(c[5].text, "false");
  EXPECT_EQ(c[6].kind, CommandKind::ExpectSoundCount);
  EXPECT_EQ(c[6].text, "click");
  // Zero is a valid count, a way to say that a clip was not played.
  EXPECT_EQ(c[6].count, 0);
  EXPECT_EQ(c[7].kind, CommandKind::ExpectTimescaleBetween);
  // Equal ends are allowed, and make a range of a single value.
  EXPECT_DOUBLE_EQ(c[7].number, 0.1);
  EXPECT_DOUBLE_EQ(c[7].number2, 0.1);
}

TEST(ScriptParserStateChecks, BadLinesSayWhatIsWrong) {
  struct Case {
    // One script line without its line break; the loop adds that.
    std::string line;
    // A part of the message, so the wording around it may change.
    std::string fragment;
  };
  // Most checks are tried with too few words, a word that is no number, or a value out of range.
  // 1e40 is refused because the largest float is about 3.4e38, and nan and inf because they are
  // not finite. A field name needs exactly one dot with text on both sides, so ".controlindex",
  // "GamePlay." and "a.b.c" all fail. In the last case both numbers are good and just their order
  // is wrong.
  const std::vector<Case> cases = {
      {"expect color Bar 1 1 1 1", "usage: expect color NAME R G B A TOL"},
      {"expect color Bar 1 1 1 1 0 0", "usage: expect color NAME R G B A TOL"},
      {"expect color Bar 1 red 1 1 0", "the colour must be four numbers"},
      {"expect color Bar 1 1 1 1 -0.1", "the tolerance a number, 0 or more"},
      {"expect color Bar 1 1 1 nan 0", "the colour must be four numbers"},
      {"expect color /Bar 1 1 1 1 0", "not a valid object path"},
      {"expect drag Truck", "usage: expect drag NAME V"},
      {"expect drag Truck heavy", "usage: expect drag NAME V"},
      {"expect drag Truck 1e40", "usage: expect drag NAME V"},
      {"expect enabled Truck RigidBody", "usage: expect enabled NAME COMPONENT yes|no"},
      {"expect enabled Truck RigidBody maybe", "usage: expect enabled NAME COMPONENT yes|no"},
      {"expect enabled Truck \"\" yes", "usage: expect enabled NAME COMPONENT yes|no"},
      {"expect enabled \"\" RigidBody yes", "empty object name"},
      {"expect scale Pickup 1 1 1", "usage: expect scale NAME X Y Z TOL"},
      {"expect scale Pickup 1 1 big 0", "the scale must be three numbers"},
      {"expect scale Pickup 1 1 1 -1", "the tolerance a number, 0 or more"},
      {"expect field GamePlay.controlindex", "usage: expect field CLASS.FIELD V"},
      {"expect field controlindex 1", "\"controlindex\" is not the name of a class-wide value"},
      {"expect field .controlindex 1", "not the name of a class-wide value"},
      {"expect field GamePlay. 1", "not the name of a class-wide value"},
      {"expect field a.b.c 1", "not the name of a class-wide value"},
      {"expect field GamePlay.timebool yes", "must be a number, true or false"},
      {"expect field GamePlay.timebool inf", "must be a number, true or false"},
      {"expect sound-count click", "usage: expect sound-count CLIP N"},
      {"expect sound-count click -1", "usage: expect sound-count CLIP N"},
      {"expect sound-count click 1.5", "usage: expect sound-count CLIP N"},
      {"expect sound-count \"\" 1", "usage: expect sound-count CLIP N"},
      {"expect timescale-between 0", "usage: expect timescale-between LO HI"},
      {"expect timescale-between 0 fast", "usage: expect timescale-between LO HI"},
      {"expect timescale-between 1 0", "needs LO at most HI"},
  };
  for (const auto& c : cases) {
    auto s = parseScenario("frames 1\n" + c.line + "\n");
    // Has to stop the test when there is no error, because the next checks read through it.
    ASSERT_TRUE(s.error) << c.line;
    EXPECT_EQ(s.error->line, 2) << c.line;
    EXPECT_NE(s.error->message.find(c.fragment), std::string::npos)
        << c.line << " -> " << s.error->message;
  }
}

}  // namespace
