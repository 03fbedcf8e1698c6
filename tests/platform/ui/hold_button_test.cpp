// A held button (a pedal): held while any pointer that pressed it stays down or while the
// keys hold it, and only while a player could press it.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/pointer_input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::input::PointerPhase;
using engine::input::queuePointer;

// Drives one HoldButton with queued pointer events and direct setHeldBy calls, then reads held()
// and value(). The fixture puts the pedal under a screen-sized HUD whose canvas group can block
// it, beside a second object for presses that must not count. press() and release() queue an event
// and run one frame, so it is delivered before the test looks. The pointer id is what ties a
// release to its press.
class HoldButtonTest : public input_test::InputTest {
 protected:
  HoldButtonTest() {
    hud = &uiObject("Hud", 0, 0, 1920, 1080);
    group = &hud->add<engine::CanvasGroup>();
    pedal = &uiObject("Pedal", 100, 100, 200, 300, hud).add<engine::HoldButton>();
    uiObject("Elsewhere", 1000, 100, 100, 100, hud);
    frames(1);
  }
  void press(engine::Vec2 at, int id) {
    queuePointer(*game, PointerPhase::Press, at, id);
    frames(1);
  }
  void release(engine::Vec2 at, int id) {
    queuePointer(*game, PointerPhase::Release, at, id);
    frames(1);
  }
  engine::Object* hud = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::HoldButton* pedal = nullptr;
};

TEST_F(HoldButtonTest, HeldFromPressToReleaseWhereverThePointerIsThen) {
  EXPECT_FALSE(pedal->held());
  press({150, 200}, 0);
  EXPECT_TRUE(pedal->held());
  EXPECT_EQ(pedal->value(), 1.0f);
  // (900, 900) is outside the pedal's x 100 to 300 and y 100 to 400, so only the earlier press can
  // still be holding it.
  queuePointer(*game, PointerPhase::Drag, {900, 900}, 0);
  frames(3);
  EXPECT_TRUE(pedal->held()) << "a thumb sliding off the pedal still holds it";
  release({900, 900}, 0);
  EXPECT_FALSE(pedal->held());
}

TEST_F(HoldButtonTest, EachPointerHoldsItUntilItsOwnRelease) {
  press({150, 200}, 1);
  press({250, 300}, 2);
  press({1050, 150}, 3);  // a third finger on something else
  release({250, 300}, 2);
  EXPECT_TRUE(pedal->held()) << "finger 1 is still down";
  release({1050, 150}, 3);
  EXPECT_TRUE(pedal->held());
  release({150, 200}, 1);
  EXPECT_FALSE(pedal->held());
}

TEST_F(HoldButtonTest, KeysHoldItAsFarAsTheyAskAndAPointerHoldsItFully) {
  pedal->setHeldBy(0.4f);
  EXPECT_FLOAT_EQ(pedal->value(), 0.4f);
  EXPECT_FALSE(pedal->heldByPointer());
  press({150, 200}, 0);
  EXPECT_EQ(pedal->value(), 1.0f);
  release({150, 200}, 0);
  EXPECT_FLOAT_EQ(pedal->value(), 0.4f) << "the key still holds it";
  pedal->setHeldBy(7.0f);
  EXPECT_EQ(pedal->value(), 1.0f) << "clamped";
  pedal->setHeldBy(std::nanf(""));
  EXPECT_EQ(pedal->value(), 0.0f) << "not a number lets go";
}

TEST_F(HoldButtonTest, TakesNoPressWhileItCannotBePressed) {
  group->interactable = false;
  press({150, 200}, 0);
  EXPECT_FALSE(pedal->held()) << "its canvas group is not interactable";
  // The refused press is ended first, so the next press with id 0 is a fresh one and tests the
  // button's own flag alone.
  release({150, 200}, 0);
  group->interactable = true;
  pedal->interactable = false;
  press({150, 200}, 0);
  EXPECT_FALSE(pedal->held()) << "it is not interactable";
}

TEST_F(HoldButtonTest, HidingItLetsGoOfPointersAndKeys) {
  press({150, 200}, 0);
  pedal->setHeldBy(1.0f);
  hud->setActive(false);
  // No frame runs after the hiding, so the hold has to end within setActive itself.
  EXPECT_FALSE(pedal->held());
  hud->setActive(true);
  // Pointer 0 is still down here: a press from before the hiding must not count again once the
  // pedal is back.
  frames(1);
  EXPECT_FALSE(pedal->held()) << "nothing held it again";
  release({150, 200}, 0);
  press({150, 200}, 0);
  EXPECT_TRUE(pedal->held()) << "a new press holds it";
}

}  // namespace
