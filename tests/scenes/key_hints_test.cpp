// The key lists of the start and pause panels name the keys the controls file binds: the first
// key of each action, never a controller input, and nothing for an action left unbound.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "scenes/key_hints.h"

namespace {

using scenes::HintPanel;

TEST(KeyHints, NameTheFirstBoundKeyOfEachActionForTheVehicle) {
  engine::LogCapture logs;
  const engine::Loaded<engine::input::ControlTable> parsed = engine::input::parseControls(
      R"({"actions": {"confirm": ["Pad A", "Return"], "back": ["Escape"], "accelerate": ["W"], "brake": ["S"],
                      "steer_left": ["A"], "steer_right": ["D", "Right"], "throttle_up": ["Left Shift"],
                      "throttle_down": ["Left Ctrl"], "nose_down": ["Up"], "nose_up": ["Down"],
                      "roll_left": ["Left"], "roll_right": ["Right"], "camera": ["Pad Y"]}})",
      "c.json");
  ASSERT_TRUE(parsed) << parsed.error;
  ASSERT_EQ(logs.errors(), 0u) << "every entry was read";
  const engine::input::ControlTable& table = *parsed.value;
  struct Case {
    bool aeroplane;
    HintPanel panel;
    const char* hint;
  };
  const Case cases[] = {
      {false, HintPanel::Start, "Return: OK, W / S: drive / brake, A / D: steer, Escape: pause"},
      {false, HintPanel::Pause, "W / S: drive / brake, A / D: steer, Escape: resume"},
      // No yaw keys and the camera only on a controller: neither is listed.
      {true, HintPanel::Start,
       "Return: OK, Left Shift / Left Ctrl: throttle, Up / Down: dive / climb, Left / Right: roll, "
       "Escape: pause"},
  };
  for (const Case& c : cases) EXPECT_EQ(scenes::keyHint(table, c.aeroplane, c.panel), c.hint);
  EXPECT_EQ(scenes::keyHint(engine::input::ControlTable{}, true, HintPanel::Start), "");
}

}  // namespace
