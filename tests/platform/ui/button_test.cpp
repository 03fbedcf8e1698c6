// Buttons: when a click counts (shown, enabled, own flag, canvas groups above), the order of
// the handlers, and taps through the input service.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Object;
using engine::input::PointerPhase;
using engine::input::queuePointer;
using input_test::InputTest;

// Builds Canvas/MainPanel/Row/play with a canvas group on MainPanel and a handler that counts
// clicks. The members are public because the gate cases change them from plain functions.
class UiButtonTest : public InputTest {
 public:
  // The button covers x 100 to 180 and y 100 to 140, so the taps at (110, 110) and (115, 112) are
  // inside and (500, 500) is not.
  UiButtonTest()
      : canvas(game->createObject("Canvas")),
        panel(uiObject("MainPanel", 0, 0, 800, 600, &canvas)),
        holder(game->createObject("Row", &panel)),
        object(uiObject("play", 100, 100, 80, 40, &holder)),
        button(object.add<Button>()) {
    canvasGroup = &panel.add<CanvasGroup>();
    button.addClickHandler([this] { ++clicks; });
  }
  // Members are initialised in the order they are declared here, and each object is the parent of
  // the next. Reordering them would pass on a reference that is not yet bound.
  Object& canvas;
  Object& panel;
  Object& holder;
  Object& object;
  Button& button;
  CanvasGroup* canvasGroup;
  int clicks = 0;
};

// One way to close, or leave open, a gate on the button. `arrange` changes the freshly reset
// fixture, and the fragment must appear in the reason the button gives.
struct GateCase {
  const char* what;
  std::function<void(UiButtonTest&)> arrange;
  const char* reasonFragment;  // empty: clickable
};

TEST_F(UiButtonTest, ClickRunsHandlersOnlyWhenEveryGateIsOpen) {
  const std::vector<GateCase> cases = {
      {"all open", [](UiButtonTest&) {}, ""},
      {"own object hidden", [](UiButtonTest& t) { t.object.setActive(false); },
       "Canvas/MainPanel/Row/play is hidden"},
      {"a parent hidden", [](UiButtonTest& t) { t.holder.setActive(false); },
       "Canvas/MainPanel/Row is hidden"},
      {"own flag off", [](UiButtonTest& t) { t.button.interactable = false; },
       "button is not interactable"},
      {"component disabled", [](UiButtonTest& t) { t.button.setEnabled(false); },
       "button is disabled"},
      {"canvas group above off", [](UiButtonTest& t) { t.canvasGroup->interactable = false; },
       "canvas group of Canvas/MainPanel is not interactable"},
      {"canvas group on the button off",
       [](UiButtonTest& t) { t.object.add<CanvasGroup>().interactable = false; },
       "canvas group of Canvas/MainPanel/Row/play"},
      {"transparent but interactable group", [](UiButtonTest& t) { t.canvasGroup->alpha = 0.0f; },
       ""},
  };
  for (const auto& c : cases) {
    // Fresh state for each case.
    object.setActive(true);
    holder.setActive(true);
    button.interactable = true;
    button.setEnabled(true);
    canvasGroup->interactable = true;
    canvasGroup->alpha = 1.0f;
    // The case that puts a canvas group on the button itself leaves it there. It is switched back
    // on rather than removed, or the cases after it would find the button blocked.
    if (auto* own = object.get<CanvasGroup>()) own->interactable = true;
    clicks = 0;

    c.arrange(*this);
    bool expectClickable = std::string(c.reasonFragment).empty();
    EXPECT_EQ(button.isClickable(), expectClickable) << c.what;
    // click returns whether the click counted, so it has to agree with isClickable and with the
    // number of handler runs.
    EXPECT_EQ(button.click(), expectClickable) << c.what;
    EXPECT_EQ(clicks, expectClickable ? 1 : 0) << c.what;
    EXPECT_NE(button.notClickableReason().find(c.reasonFragment), std::string::npos)
        << c.what << ": " << button.notClickableReason();
    // The search above finds an empty fragment in any text, so it proves nothing for an open
    // button. The reason has to be checked as empty here.
    if (expectClickable) {
      EXPECT_TRUE(button.notClickableReason().empty()) << c.what;
    }
  }
}

TEST_F(UiButtonTest, HandlersRunInTheOrderAddedAndAThrowingOneDoesNotStopTheRest) {
  // Has to come before the click, since the thrown error is logged as an error line during it.
  testing_support::expectErrorLine("Canvas/MainPanel/Row/play (engine::Button) click: boom");
  std::vector<int> order;
  // Takes out the fixture's counting handler, so the count of 3 below covers just the handlers
  // added here, without the null one.
  button.clearClickHandlers();
  button.addClickHandler([&] { order.push_back(1); });
  button.addClickHandler([&] {
    order.push_back(2);
    throw std::runtime_error("boom");
  });
  button.addClickHandler([&] { order.push_back(3); });
  button.addClickHandler(nullptr);  // ignored
  EXPECT_EQ(button.clickHandlerCount(), 3u);
  EXPECT_TRUE(button.click());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(logs.contains("boom"));
  EXPECT_TRUE(logs.contains("play"));
}

TEST_F(UiButtonTest, HandlerAddedDuringAClickRunsFromTheNextClick) {
  int late = 0;
  // Each click adds one more inner handler. The first click adds one that does not run yet. The
  // second runs that one, making `late` 1, and adds another that waits for a third click.
  button.addClickHandler([&] { button.addClickHandler([&] { ++late; }); });
  button.click();
  EXPECT_EQ(late, 0);
  button.click();
  EXPECT_EQ(late, 1);
}

TEST_F(UiButtonTest, TapInsideClicksOnRelease) {
  // Press and release go through separate frames, so the count can be read in between. The release
  // may be at another point, as long as it is still on the button.
  queuePointer(*game, PointerPhase::Press, {110, 110});
  frames(1);
  EXPECT_EQ(clicks, 0) << "a press alone does not click";
  queuePointer(*game, PointerPhase::Release, {115, 112});
  frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, ReleaseOutsideOrPressElsewhereDoesNotClick) {
  // All four events are handled in one frame, in the order queued. The first pair starts on the
  // button and ends off it, the second the other way round, and neither is a click.
  queuePointer(*game, PointerPhase::Press, {110, 110});
  queuePointer(*game, PointerPhase::Release, {500, 500});
  queuePointer(*game, PointerPhase::Press, {500, 500});
  queuePointer(*game, PointerPhase::Release, {110, 110});
  frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, TapOnAGatedButtonDoesNotClick) {
  // The tap itself is a good one, inside the button from press to release, so only the closed
  // canvas group can keep the count at 0.
  canvasGroup->interactable = false;
  queuePointer(*game, PointerPhase::Press, {110, 110});
  queuePointer(*game, PointerPhase::Release, {110, 110});
  frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, MarkerReadsEmptyOnceItsObjectIsDestroyed) {
  Object& mark = game->createObject("mark", &object);
  button.marker = &mark;
  EXPECT_EQ(button.marker.get(), &mark);
  game->destroy(mark);
  // The marker is read after a frame has run, not straight after the call to destroy.
  frames(1);
  EXPECT_FALSE(button.marker);
}

// The chosen option's button is not interactable but is not disabled either: it shows its
// marker, and is drawn as chosen.
TEST_F(UiButtonTest, ShowsTheChoiceOnlyWhenNotInteractableWithItsMarkerShown) {
  Object& marker = uiObject("Marker", 150, 120, 20, 20, &object);
  struct Case {
    bool interactable, hasMarker, markerShown, panelShown, choice;
  };
  // The first case meets all the conditions, and each of the others breaks one of them. In the
  // last, the marker's own flag is on but MainPanel above it is hidden, so the marker does not
  // count as shown.
  for (Case c : {Case{false, true, true, true, true}, Case{true, true, true, true, false},
                 Case{false, true, false, true, false}, Case{false, false, true, true, false},
                 Case{false, true, true, false, false}}) {
    button.interactable = c.interactable;
    button.marker = c.hasMarker ? &marker : nullptr;
    marker.setActive(c.markerShown);
    panel.setActive(c.panelShown);
    EXPECT_EQ(button.showsChoice(), c.choice)
        << c.interactable << c.hasMarker << c.markerShown << c.panelShown;
  }
}

}  // namespace
