// Keys that choose on a panel: the previous and next actions move a highlight along the
// panel's focus order for confirm to press, a list of buttons for one action presses the
// first that can be pressed, actions step a slider, and a stick pushed over presses as the
// D-pad does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/controls.h"
#include "platform/input/keys.h"
#include "platform/input/panel_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::input::Action;
using input_test::InputTest;

// Panels with buttons or a slider are built, actions are bound to them, and keys are sent to see
// what the panel does with each. The control table set in the constructor turns key names into
// actions; the panel's PanelKeys then presses a bound button, steps a bound slider or, for
// previous and next without a button of their own, moves a highlight along the focus order. Button
// handlers append to one log that is not cleared between presses, so the expected text grows
// through a test.
class PanelFocusTest : public InputTest {
 protected:
  PanelFocusTest() {
    engine::Loaded<engine::input::ControlTable> table = engine::input::parseControls(
        R"({"actions": {"confirm": ["Return"], "previous": ["Left", "Pad LeftX-"], "next": ["Right", "Pad LeftX+"],
                        "decrease": ["-"], "increase": ["="], "yes": ["Y"]}})",
        "test.json");
    // value() throws when the optional is empty, so a table that fails to parse stops the test
    // here instead of leaving its keys unbound.
    game->use<engine::input::Controls>().setTable(table.value.value());
  }
  /// A shown panel with buttons that write their names to `log` when pressed.
  engine::PanelKeys& panel(const std::string& name, const std::vector<std::string>& buttons) {
    engine::Object& p = game->createObject(name);
    p.add<engine::CanvasGroup>();
    for (const std::string& b : buttons)
      game->createObject(b, &p).add<engine::Button>().addClickHandler(
          [this, b] { log += b + " "; });
    return p.add<engine::PanelKeys>();
  }
  // The lookup is not checked for null, so the name must be that of a button made as a child of
  // this panel.
  engine::Button& button(engine::PanelKeys& keys, const std::string& name) {
    return *keys.object().findChild(name)->get<engine::Button>();
  }
  // Both edges are queued before a single frame, so the key goes down and up within it and must
  // still count as one press.
  void press(const char* key) {
    engine::input::queueKey(*game, key, true);
    engine::input::queueKey(*game, key, false);
    frames(1);
  }
  std::string focusName(engine::PanelKeys& keys) {
    engine::Button* f = keys.focused();
    return f ? f->object().name() : "none";
  }
  std::string log;
};

TEST_F(PanelFocusTest, TheHighlightMovesFromConfirmWrapsAndSkipsWhatCannotBePressed) {
  engine::PanelKeys& quit = panel("Quit", {"Yes", "Maybe", "No"});
  quit.bind(Action::Confirm, button(quit, "No"));
  quit.setFocusOrder({&button(quit, "Yes"), &button(quit, "Maybe"), &button(quit, "No")});
  frames(1);
  EXPECT_EQ(focusName(quit), "none") << "no highlight until the keys move it";

  // Maybe sits between the other two in the focus order, so each move between Yes and No that does
  // not wrap has to pass over it.
  button(quit, "Maybe").interactable = false;  // a chosen option is not chosen again
  struct Step {
    const char* key;
    const char* focus;
  };
  // The first move starts from No, the confirm button, and goes round to Yes.
  const Step steps[] = {
      {"Right", "Yes"}, {"Right", "No"}, {"Left", "Yes"}, {"Left", "No"}, {"Left", "Yes"}};
  // Right wraps from No to Yes, then skips Maybe to No; Left skips back to Yes, wraps to No and
  // skips to Yes again. The walk ends on Yes so that Return can be told from a press of No, the
  // bound button.
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(focusName(quit), s.focus) << "after " << s.key;
  }
  EXPECT_FALSE(button(quit, "No").isFocused()) << "one highlight at a time";
  EXPECT_EQ(log, "") << "moving the highlight presses nothing";
  press("Return");
  EXPECT_EQ(log, "Yes ") << "confirm presses the highlighted button, not its own";
}

TEST_F(PanelFocusTest, WithoutAConfirmButtonNextStartsAtTheFirstAndPreviousAtTheLast) {
  struct Case {
    const char* key;
    const char* focus;
  };
  for (const Case c : {Case{"Right", "A"}, Case{"Left", "C"}}) {
    engine::PanelKeys& settings = panel("Settings", {"A", "B", "C"});
    settings.setFocusOrder(
        {&button(settings, "A"), &button(settings, "B"), &button(settings, "C")});
    frames(1);
    EXPECT_EQ(focusName(settings), "none");
    press("Return");
    EXPECT_EQ(log, "") << "nothing highlighted, nothing bound: confirm does nothing";
    press(c.key);
    EXPECT_EQ(focusName(settings), c.focus) << c.key;
    // The panel goes before the next case, so that case starts without a highlight and with no
    // older Settings panel to take its keys.
    game->destroy(settings.object());
    frames(1);
  }
}

TEST_F(PanelFocusTest, HidingThePanelDropsTheHighlight) {
  engine::PanelKeys& quit = panel("Quit", {"Yes", "No"});
  quit.bind(Action::Confirm, button(quit, "No"));
  quit.setFocusOrder({&button(quit, "Yes"), &button(quit, "No")});
  frames(1);
  // Starting from No, Left gives Yes. The highlight now differs from the confirm button, so the
  // last press shows which of the two was used.
  press("Left");
  EXPECT_EQ(focusName(quit), "Yes");
  quit.object().setActive(false);
  frames(1);
  // The button has a focus state of its own, which must be cleared along with the panel's choice.
  EXPECT_FALSE(button(quit, "Yes").isFocused());
  quit.object().setActive(true);
  frames(1);
  EXPECT_EQ(focusName(quit), "none");
  press("Return");
  EXPECT_EQ(log, "No ") << "confirm presses the panel's own button again";
}

TEST_F(PanelFocusTest, ButtonsBoundToTheArrowsWinOverTheFocus) {
  engine::PanelKeys& showroom = panel("Showroom", {"left", "right", "Drive"});
  showroom.bind(Action::Previous, button(showroom, "left"));
  showroom.bind(Action::Next, button(showroom, "right"));
  // If the arrows reached the focus order, Drive would be highlighted; the final check for no
  // focus rules that out.
  showroom.setFocusOrder({&button(showroom, "Drive")});
  frames(1);
  press("Right");
  press("Left");
  EXPECT_EQ(log, "right left ");
  EXPECT_EQ(focusName(showroom), "none");
}

TEST_F(PanelFocusTest, AListPressesTheFirstButtonThatCanBePressedAndAHiddenOneStillHoldsTheKey) {
  // Created first, this panel lies under Showroom, and "Under" in the log would show that a key
  // had passed through.
  engine::PanelKeys& below = panel("Below", {"Under"});
  below.bind(Action::Confirm, button(below, "Under"));
  engine::PanelKeys& showroom = panel("Showroom", {"Drive", "Buy"});
  // The order of the bind calls is the order in which the buttons are tried: Drive while it is
  // shown, then Buy.
  showroom.bind(Action::Confirm, button(showroom, "Drive"));
  showroom.bind(Action::Confirm, button(showroom, "Buy"));
  frames(1);
  EXPECT_EQ(showroom.button(Action::Confirm), &button(showroom, "Drive"));
  press("Return");
  button(showroom, "Drive").object().setActive(false);  // a truck not owned shows Buy instead
  press("Return");
  button(showroom, "Buy").object().setActive(false);
  press("Return");
  EXPECT_EQ(log, "Drive Buy ") << "neither can be pressed: the panel below does not hear the key";
}

TEST_F(PanelFocusTest, StepsMoveASliderWithinItsRangeAndNotWhileItCannotBeDragged) {
  engine::PanelKeys& settings = panel("Settings", {});
  engine::Object& s = game->createObject("Volume", &settings.object());
  engine::Slider& volume = s.add<engine::Slider>(0.0f, 2.0f, 1.9f);
  std::vector<float> seen;
  volume.addValueChangedHandler([&seen](float v) { seen.push_back(v); });
  // The step is a share of the slider's range, not an amount: 0.1 of 0 to 2 is 0.2. From 1.9 the
  // first step up is cut to 2.0, the second changes nothing, and the step down gives 1.8, so the
  // handler runs twice.
  settings.bindSlider(Action::Decrease, volume, -0.1f);
  settings.bindSlider(Action::Increase, volume, 0.1f);
  frames(1);
  press("=");
  press("=");  // already at the top: no change, no handler
  press("-");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(volume.value(), 1.8f);
  volume.interactable = false;
  press("-");
  // The slider's own flag is set back to true before the next press, so this group's flag alone
  // has to stop the step.
  settings.object().get<engine::CanvasGroup>()->interactable = false;
  volume.interactable = true;
  press("-");
  EXPECT_FLOAT_EQ(volume.value(), 1.8f);
  press("Y");  // an action the panel does not bind
  EXPECT_EQ(log, "");
}

TEST_F(PanelFocusTest, AStickPushedOverPressesOnceUntilItComesBack) {
  engine::PanelKeys& carousel = panel("Carousel", {"prev", "next"});
  carousel.bind(Action::Previous, button(carousel, "prev"));
  carousel.bind(Action::Next, button(carousel, "next"));
  frames(1);
  // Next is pressed at 0.8 and stays held through 1.0 and 0.6. Falling to 0.2 lets it go, so 0.5
  // presses again, while 0.3 at the start was too little. Previous is pressed at -0.9, held at
  // -1.0, let go at 0.0 and pressed again at -0.7.
  const float moves[] = {0.3f, 0.8f, 1.0f, 0.6f, 0.2f, 0.5f, -0.9f, -1.0f, 0.0f, -0.7f};
  for (float v : moves) {
    engine::input::queuePadAxis(*game, "Pad LeftX", v);
    frames(1);
  }
  // With no new reading queued the stick stays at -0.7, so these frames must add nothing to the
  // log.
  frames(3);  // held over: still one press
  EXPECT_EQ(log, "next next prev prev ");
}

}  // namespace
