// Keys by name and the actions bound to them: queued presses, analog halves, and the
// controls file (the game's own and broken ones).

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "platform/input/keys.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::input::Action;
using engine::input::ControlTable;
using input_test::InputTest;

// Key and pad events are queued on a test engine, a frame is run, and the held, down and analog
// queries are read back. A parsed control table set on the engine's Controls service gives each
// action its key names, and the action queries answer through those names. The two tests without
// the fixture check the table itself: one reads what a new engine gets from the game's file, the
// other feeds faulty text to the parser and separates errors returned to the caller from errors
// that are logged.
TEST_F(InputTest, KeysTakeEffectAtTheNextInputPhaseAndGoDownOnce) {
  engine::input::queueKey(*game, "Return", true);
  EXPECT_FALSE(engine::input::keyHeld(*game, "Return")) << "not before the next frame";
  frames(1);
  EXPECT_TRUE(engine::input::keyHeld(*game, "Return"));
  EXPECT_TRUE(engine::input::keyDown(*game, "Return"));
  engine::input::queueKey(*game, "Return", true);  // a repeat while held is no new press
  frames(1);
  EXPECT_TRUE(engine::input::keyHeld(*game, "Return"));
  EXPECT_FALSE(engine::input::keyDown(*game, "Return"));
  engine::input::queueKey(*game, "Return", false);
  frames(1);
  EXPECT_FALSE(engine::input::keyHeld(*game, "Return"));
  EXPECT_TRUE(engine::input::keysHeld(*game).empty());
}

TEST_F(InputTest, ActionsReadTheirKeysAndTheHalvesOfAnalogInputs) {
  engine::Loaded<ControlTable> table = engine::input::parseControls(
      R"({"actions": {"steer_left": ["Left", "Pad LeftX-"], "steer_right": ["Right", "Pad LeftX+"],
                      "accelerate": ["Up", "Pad RightTrigger"], "confirm": ["Return", "Pad A"]}})",
      "test.json");
  ASSERT_TRUE(table) << table.error;
  ASSERT_EQ(logs.errors(), 0u) << "every entry was read";
  game->use<engine::input::Controls>().setTable(*table.value);
  // A negative reading counts only for the "-" half, so steer left is 0.4 and steer right 0; the
  // axis is right minus left, -0.4.
  engine::input::queuePadAxis(*game, "Pad LeftX", -0.4f);
  engine::input::queuePadAxis(*game, "Pad RightTrigger", 0.25f);
  engine::input::queueKey(*game, "Pad A", true);
  frames(1);
  EXPECT_FLOAT_EQ(engine::input::actionAxis(*game, Action::SteerLeft, Action::SteerRight), -0.4f);
  EXPECT_FLOAT_EQ(engine::input::actionValue(*game, Action::Accelerate), 0.25f);
  EXPECT_TRUE(engine::input::actionDown(*game, Action::Confirm));
  // The pad axes are not queued again and keep their last readings, so the held key works against
  // the stick: 1 - 0.4 = 0.6.
  engine::input::queueKey(*game, "Right", true);
  engine::input::queueKey(*game, "Up", true);
  frames(1);
  EXPECT_FLOAT_EQ(engine::input::actionAxis(*game, Action::SteerLeft, Action::SteerRight), 0.6f);
  EXPECT_FLOAT_EQ(engine::input::actionValue(*game, Action::Accelerate), 1.0f)
      << "the largest binding";
  EXPECT_FALSE(engine::input::actionDown(*game, Action::Confirm)) << "down for one frame only";
  EXPECT_EQ(engine::input::actionValue(*game, Action::Camera), 0.0f) << "unbound";
}

TEST(Controls, TheGameFileBindsEveryAction) {
  engine::Engine game;
  // The capture has to exist before the table is asked for below, or errors logged while reading
  // the file would not be counted.
  engine::LogCapture logs;
  const ControlTable& table = game.use<engine::input::Controls>().table();
  EXPECT_EQ(logs.errors(), 0u) << "the game's file is read whole";
  // The cast needs the Action values to run from 0 without gaps, in the order of the bindings
  // array.
  for (size_t a = 0; a < engine::input::kActionCount; ++a)
    EXPECT_FALSE(table.bindings[a].empty()) << engine::input::actionName(static_cast<Action>(a));
}

TEST(Controls, BrokenFilesNameTheFieldAndKeepWhatCouldBeRead) {
  struct Case {
    const char* text;
    const char* error;
    bool loaded;  // the table holds what could be read; else nothing is bound
  };
  const Case cases[] = {
      {"{", "c.json:1:2: not valid JSON", false},
      {R"({"keys": {}})", R"(field "actions" must be an object)", false},
      {R"({"actions": []})", R"(field "actions" must be an object)", false},
      {R"({"actions": {"confirm": ["Return"], "jump": ["Space"]}})",
       R"(field "actions.jump" is not an action)", true},
      {R"({"actions": {"confirm": ["Return"], "back": "Escape"}})",
       R"(field "actions.back" must be a list)", true},
      {R"({"actions": {"confirm": ["Return", 3, ""]}})",
       R"(field "actions.confirm" must hold only key names)", true},
  };
  for (const Case& c : cases) {
    engine::LogCapture logs;
    // Only a partly read file makes the parser log. A failed load hands its message back in
    // t.error, so no line is announced for it.
    if (c.loaded) testing_support::expectErrorLine(c.error);
    const engine::Loaded<ControlTable> t = engine::input::parseControls(c.text, "c.json");
    // An ASSERT, because the code below reads t.value, which holds a table only when the load
    // succeeded.
    ASSERT_EQ(static_cast<bool>(t), c.loaded) << c.text << "\n  gave: " << t.error;
    if (!c.loaded) {
      EXPECT_NE(t.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << t.error;
      EXPECT_TRUE(logs.lines().empty()) << c.text << ": the caller logs the failure";
      continue;
    }
    // One error line, the first problem, naming the file and the field.
    ASSERT_EQ(logs.errors(), 1u) << c.text;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with the file name.
    EXPECT_EQ(logs.lines().front().text.rfind("c.json: ", 0), 0u) << logs.lines().front().text;
    EXPECT_NE(logs.lines().front().text.find(c.error), std::string::npos)
        << c.text << "\n  gave: " << logs.lines().front().text;
    // Each loaded case binds confirm to Return beside its fault. In the last one the 3 and the
    // empty name are dropped and Return stays.
    EXPECT_EQ(t.value->of(Action::Confirm), std::vector<std::string>{"Return"}) << c.text;
  }
}

}  // namespace
