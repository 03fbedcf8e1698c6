// Keys by name and the actions bound to them: queued presses, analog halves, and the
// controls file (the game's own and broken ones).

#include <gtest/gtest.h>

#include "platform/input/controls.h"
#include "platform/input/keys.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::input::Action;
using engine::input::ControlTable;
using input_test::InputTest;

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
  ControlTable table = engine::input::parseControls(
      R"({"actions": {"steer_left": ["Left", "Pad LeftX-"], "steer_right": ["Right", "Pad LeftX+"],
                      "accelerate": ["Up", "Pad RightTrigger"], "confirm": ["Return", "Pad A"]}})",
      "test.json");
  ASSERT_EQ(table.error, "");
  game->use<engine::input::Controls>().setTable(table);
  engine::input::queuePadAxis(*game, "Pad LeftX", -0.4f);
  engine::input::queuePadAxis(*game, "Pad RightTrigger", 0.25f);
  engine::input::queueKey(*game, "Pad A", true);
  frames(1);
  EXPECT_FLOAT_EQ(engine::input::actionAxis(*game, Action::SteerLeft, Action::SteerRight), -0.4f);
  EXPECT_FLOAT_EQ(engine::input::actionValue(*game, Action::Accelerate), 0.25f);
  EXPECT_TRUE(engine::input::actionDown(*game, Action::Confirm));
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
  const ControlTable& table = game.use<engine::input::Controls>().table();
  EXPECT_EQ(table.error, "");
  for (size_t a = 0; a < engine::input::kActionCount; ++a)
    EXPECT_FALSE(table.bindings[a].empty()) << engine::input::actionName(static_cast<Action>(a));
}

TEST(Controls, BrokenFilesNameTheFieldAndKeepWhatCouldBeRead) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{", "c.json:1:2: not valid JSON"},
      {R"({"keys": {}})", R"(field "actions" must be an object)"},
      {R"({"actions": {"confirm": ["Return"], "jump": ["Space"]}})",
       R"(field "actions.jump" is not an action)"},
      {R"({"actions": {"confirm": ["Return"], "back": "Escape"}})",
       R"(field "actions.back" must be a list)"},
      {R"({"actions": {"confirm": ["Return", 3, ""]}})",
       R"(field "actions.confirm" must hold only key names)"},
  };
  for (const Case& c : cases) {
    const ControlTable t = engine::input::parseControls(c.text, "c.json");
    EXPECT_NE(t.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << t.error;
    if (std::string(c.text).find("\"Return\"") != std::string::npos) {
      EXPECT_EQ(t.of(Action::Confirm), std::vector<std::string>{"Return"}) << c.text;
    }
  }
}

}  // namespace
