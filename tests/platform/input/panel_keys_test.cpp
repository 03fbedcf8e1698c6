// Keys on panels: an action that goes down presses the bound button of the topmost panel with
// keys, and only of that one; a panel fading out (not interactable) is passed over; a held key
// is one press; back counts however the back key was pressed.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/back_key.h"
#include "platform/input/controls.h"
#include "platform/input/keys.h"
#include "platform/input/panel_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::input::Action;
using input_test::InputTest;

class PanelKeysTest : public InputTest {
 protected:
  PanelKeysTest() {
    engine::Loaded<engine::input::ControlTable> table = engine::input::parseControls(
        R"({"actions": {"confirm": ["Return", "Pad A"], "back": ["Escape"], "camera": ["C"]}})",
        "test.json");
    game->use<engine::input::Controls>().setTable(table.value.value());
  }
  /// A shown panel with a canvas group and one button that counts its clicks in `log`.
  engine::PanelKeys& panel(const std::string& name, const std::string& button) {
    engine::Object& p = game->createObject(name);
    p.add<engine::CanvasGroup>();
    engine::Object& b = game->createObject(button, &p);
    b.add<engine::Button>().addClickHandler(
        [this, name, button] { log += name + "/" + button + " "; });
    return p.add<engine::PanelKeys>();
  }
  engine::Button& buttonOf(engine::PanelKeys& keys, const std::string& name) {
    return *keys.object().findChild(name)->get<engine::Button>();
  }
  void press(const char* key) {
    engine::input::queueKey(*game, key, true);
    engine::input::queueKey(*game, key, false);
    frames(1);
  }
  std::string log;
};

TEST_F(PanelKeysTest, OnlyTheTopmostPanelHearsTheKey) {
  engine::PanelKeys& hud = panel("Hud", "Pause");
  hud.bind(Action::Back, buttonOf(hud, "Pause"));
  hud.bind(Action::Camera, buttonOf(hud, "Pause"));
  engine::PanelKeys& start = panel("Start", "OK");
  start.bind(Action::Confirm, buttonOf(start, "OK"));
  frames(1);
  EXPECT_EQ(engine::input::topmostPanelKeys(*game), &start);

  press("Escape");  // the start panel binds no back: the HUD below does not hear it
  press("C");
  EXPECT_EQ(log, "");
  press("Return");
  EXPECT_EQ(log, "Start/OK ");

  start.object().setActive(false);
  frames(1);
  press("Return");  // the HUD binds no confirm
  press("Escape");
  EXPECT_EQ(log, "Start/OK Hud/Pause ");
}

TEST_F(PanelKeysTest, APanelThatIsNotInteractableIsPassedOver) {
  engine::PanelKeys& hud = panel("Hud", "Pause");
  hud.bind(Action::Back, buttonOf(hud, "Pause"));
  engine::PanelKeys& start = panel("Start", "OK");
  start.bind(Action::Back, buttonOf(start, "OK"));
  start.object().get<engine::CanvasGroup>()->interactable = false;  // fading out
  frames(1);
  press("Escape");
  EXPECT_EQ(log, "Hud/Pause ");
}

TEST_F(PanelKeysTest, AKeyHeldDownIsOnePressAndAnEmptyPanelHoldsEveryKey) {
  engine::PanelKeys& start = panel("Start", "OK");
  start.bind(Action::Confirm, buttonOf(start, "OK"));
  frames(1);
  engine::input::queueKey(*game, "Return", true);
  frames(1);
  engine::input::queueKey(*game, "Return", true);  // a repeat
  frames(3);
  EXPECT_EQ(log, "Start/OK ");
  engine::input::queueKey(*game, "Return", false);
  frames(1);

  engine::Object& loading = game->createObject("Loading");
  loading.add<engine::PanelKeys>();
  frames(1);
  press("Return");
  EXPECT_EQ(log, "Start/OK ") << "the loading screen on top takes the key";
}

TEST_F(PanelKeysTest, BackCountsFromAnySourceAndAHiddenButtonIsNotPressed) {
  engine::PanelKeys& pause = panel("Pause", "Resume");
  pause.bind(Action::Back, buttonOf(pause, "Resume"));
  pause.bind(Action::Confirm, buttonOf(pause, "Resume"));
  frames(1);
  engine::input::pressBackKey(*game);  // a script's back, the Android back key
  frames(1);
  EXPECT_EQ(log, "Pause/Resume ");
  engine::input::queuePadAxis(*game, "Pad LeftX", 1.0f);  // analog input is no press
  frames(1);
  buttonOf(pause, "Resume").object().setActive(false);
  press("Pad A");
  EXPECT_EQ(log, "Pause/Resume ");
}

TEST_F(PanelKeysTest, NoPanelNoBindingAndNoKeyDoNothing) {
  press("Return");  // no panel at all
  engine::PanelKeys& start = panel("Start", "OK");
  frames(1);
  EXPECT_EQ(start.button(Action::Confirm), nullptr);
  press("Return");
  frames(5);
  EXPECT_EQ(log, "");
}

}  // namespace
