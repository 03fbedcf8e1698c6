// Pointer events: hit testing, delivery to the object hit and its parents, capture of drags
// and the release by the press targets, and listeners that see every event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/mouse.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/input/input_fixture.h"
#include "tests/platform/input/pointer_recorder.h"

namespace {

using engine::Vec2;
using engine::input::PointerPhase;
using engine::input::queuePointer;
using input_test::InputTest;
using input_test::PointerRecorder;
using Trace = std::vector<std::string>;

// Queued pointer events are sent at a button inside a panel, and the trace written by their
// recorders is compared with the expected one. A press is hit-tested when the frame runs and goes
// to the object hit, then up through its parents; these targets keep the pointer until its
// release, wherever it moves. Listeners get events without being hit. All recorders in a test
// write to the same trace, so its order is the order of delivery.
class InputPointerTest : public InputTest {
 protected:
  InputPointerTest()
      : panel(uiObject("Panel", 0, 0, 400, 400)),
        button(uiObject("Button", 100, 100, 50, 50, &panel)) {
    panel.add<PointerRecorder>("panel", trace);
    button.add<PointerRecorder>("button", trace);
  }
  // The recorders keep a pointer to this vector, so it has to stay in place while frames run.
  Trace trace;
  // Members are initialised in the order declared, and button takes panel as its parent, so panel
  // must come first.
  engine::Object& panel;
  engine::Object& button;
};

TEST_F(InputPointerTest, PressGoesToTheObjectHitThenItsParents) {
  queuePointer(*game, PointerPhase::Press, {120, 120});
  frames(1);
  EXPECT_EQ(trace, (Trace{"button.down@120,120", "panel.down@120,120"}));
}

TEST_F(InputPointerTest, NothingIsDeliveredBeforeTheInputPhase) {
  queuePointer(*game, PointerPhase::Press, {120, 120});
  EXPECT_TRUE(trace.empty());
  frames(1);
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(InputPointerTest, PressOutsideTheChildHitsOnlyTheParent) {
  queuePointer(*game, PointerPhase::Press, {10, 10});
  frames(1);
  EXPECT_EQ(trace, (Trace{"panel.down@10,10"}));
}

TEST_F(InputPointerTest, DragsAndReleaseGoToThePressTargetsWherever) {
  queuePointer(*game, PointerPhase::Press, {120, 120});
  // This point is outside the button, which ends at x 150, yet the button still gets the drag.
  // Deltas count from the pointer's previous event: 300 - 120 = 180, then 310 - 300 = 10 for the
  // release.
  queuePointer(*game, PointerPhase::Drag, {300, 130});
  queuePointer(*game, PointerPhase::Release, {310, 130});
  frames(1);
  EXPECT_EQ(trace, (Trace{"button.down@120,120", "panel.down@120,120",
                          "button.drag@300,130 d180,10", "panel.drag@300,130 d180,10",
                          "button.up@310,130 d10,0", "panel.up@310,130 d10,0"}));
}

TEST_F(InputPointerTest, MoveWithoutPressDeliversNothingButMovesTheMouse) {
  // The point lies over the button, but without a press before it there are no targets to receive
  // the drag or the release.
  queuePointer(*game, PointerPhase::Drag, {120, 120});
  queuePointer(*game, PointerPhase::Release, {120, 120});
  frames(1);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(engine::input::mousePosition(*game), (Vec2{120, 120}));
}

TEST_F(InputPointerTest, HiddenObjectsAreNotHit) {
  button.setActive(false);
  queuePointer(*game, PointerPhase::Press, {120, 120});
  frames(1);
  EXPECT_EQ(trace, (Trace{"panel.down@120,120"}));
}

TEST_F(InputPointerTest, TheObjectCreatedLastIsOnTop) {
  // The overlay has no parent, so its press stops there; the panel lies under it on the screen but
  // is not above it in the hierarchy.
  auto& overlay = uiObject("Overlay", 0, 0, 400, 400);
  overlay.add<PointerRecorder>("overlay", trace);
  queuePointer(*game, PointerPhase::Press, {120, 120});
  frames(1);
  EXPECT_EQ(trace, (Trace{"overlay.down@120,120"}));
  EXPECT_EQ(engine::input::hitTest(*game, {120, 120}), &overlay);
}

TEST_F(InputPointerTest, CanvasGroupThatLetsRaycastsThroughHidesItsObjectsFromHits) {
  auto& overlay = uiObject("Overlay", 0, 0, 400, 400);
  // The overlay covers both the panel and the button, so a hit on the button shows that the whole
  // group was passed over.
  overlay.add<engine::CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(engine::input::hitTest(*game, {120, 120}), &button);
  EXPECT_EQ(engine::input::hitTest(*game, {500, 500}), nullptr);
}

TEST_F(InputPointerTest, ListenerSeesEveryEventOnceWithItsKind) {
  // The camera object has no rectangle and cannot be hit, so whatever it records came to it as a
  // listener.
  auto& cam = game->createObject("Camera").add<PointerRecorder>("cam", trace);
  engine::input::addPointerListener(cam);
  engine::input::addPointerListener(cam);                // registered once
  queuePointer(*game, PointerPhase::Press, {500, 500});  // hits nothing
  queuePointer(*game, PointerPhase::Drag, {510, 500});
  queuePointer(*game, PointerPhase::Release, {510, 500});
  frames(1);
  // The release is at the same point as the drag before it, so its delta is zero and the recorder
  // leaves out the "d" part.
  EXPECT_EQ(trace, (Trace{"cam.down@500,500", "cam.drag@510,500 d10,0", "cam.up@510,500"}));
  EXPECT_EQ(cam.phasesSeen, (std::vector<PointerPhase>{PointerPhase::Press, PointerPhase::Drag,
                                                       PointerPhase::Release}));
  EXPECT_FALSE(engine::input::currentPointerEvent(*game).has_value()) << "only during delivery";

  trace.clear();
  engine::input::removePointerListener(cam);
  queuePointer(*game, PointerPhase::Press, {500, 500});
  frames(1);
  EXPECT_TRUE(trace.empty());
}

TEST_F(InputPointerTest, ListenerThatIsAlsoHitGetsTheEventOnce) {
  auto& rec = *panel.get<PointerRecorder>();
  engine::input::addPointerListener(rec);
  queuePointer(*game, PointerPhase::Press, {10, 10});
  frames(1);
  EXPECT_EQ(trace, (Trace{"panel.down@10,10"}));
}

TEST_F(InputPointerTest, DestroyedPressTargetIsSkipped) {
  queuePointer(*game, PointerPhase::Press, {120, 120});
  frames(1);
  // The press was captured by both the button and the panel. Losing one target must not cost the
  // other its release.
  game->destroy(button);
  frames(1);
  trace.clear();
  queuePointer(*game, PointerPhase::Release, {120, 120});
  frames(1);
  EXPECT_EQ(trace, (Trace{"panel.up@120,120"}));
}

TEST_F(InputPointerTest, SecondPressOfTheSamePointerIsIgnored) {
  queuePointer(*game, PointerPhase::Press, {120, 120});
  // Had this press been delivered, the panel would have added a third entry at 10,10; the trace
  // stays at the two from the first press.
  queuePointer(*game, PointerPhase::Press, {10, 10});
  frames(1);
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_TRUE(logs.contains("pressed while already down"));
}

}  // namespace
