// Sliders and scrollbars: values kept in range, notification only on a real change.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::Scrollbar;
using engine::Slider;
using input_test::InputTest;

// Checks that sliders and scrollbars clamp what they are given, tell their handlers only about a
// changed stored value, and turn a pointer position into a value. The fixture's slider covers x
// 100 to 300, and its handler appends to seen, which tests clear after their setup so that only
// later notifications count. Pointer tests queue an event and run a frame before they read the
// value. The slider member is made from object, so object has to be declared first.
class UiSliderTest : public InputTest {
 protected:
  UiSliderTest() : object(uiObject("VolumeSlider", 100, 0, 200, 20)), slider(object.add<Slider>()) {
    slider.addValueChangedHandler([this](float v) { seen.push_back(v); });
  }
  engine::Object& object;
  Slider& slider;
  std::vector<float> seen;
};

TEST_F(UiSliderTest, ValueIsClampedIntoTheRange) {
  slider.setRange(-1.0f, 2.0f);
  struct Case {
    float in, stored;
  };
  // Infinity is treated as a very large number and clamps to the maximum, 2; only a value that is
  // not a number is refused.
  for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, -1.0f}, Case{-5.0f, -1.0f}, Case{2.0f, 2.0f},
                 Case{9.0f, 2.0f}, Case{std::numeric_limits<float>::infinity(), 2.0f}}) {
    slider.setValue(c.in);
    EXPECT_FLOAT_EQ(slider.value(), c.stored) << c.in;
  }
}

TEST_F(UiSliderTest, NotifiesOnlyWhenTheStoredValueChanges) {
  slider.setValue(0.5f);
  slider.setValue(0.5f);   // same
  slider.setValue(3.0f);   // clamps to 1
  slider.setValue(7.0f);   // still 1: no change
  slider.setValue(-2.0f);  // 0
  // The handler gets the stored value and not the one asked for: 3 arrives as 1 and -2 as 0. The
  // second 0.5 and the 7 change nothing, so five calls give three entries.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));
}

TEST_F(UiSliderTest, SetValueWithoutNotifyStoresSilently) {
  slider.setValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_TRUE(seen.empty());
  // The silent store counts as the current value, so setting it again is no change and the handler
  // stays quiet.
  slider.setValue(0.25f);
  EXPECT_TRUE(seen.empty()) << "already that value";
}

TEST_F(UiSliderTest, NotANumberIsRefused) {
  slider.setValue(0.3f);
  seen.clear();
  // Clamping cannot place NaN, since its comparisons are false, so the old value has to stay.
  slider.setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value(), 0.3f);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(logs.contains("not a number"));
}

TEST_F(UiSliderTest, NarrowingTheRangeClampsAndNotifies) {
  slider.setValue(0.8f);
  seen.clear();
  // The value 0.8 no longer fits and drops to 0.5. That is a change of the stored value like any
  // other, so the handler hears of it although setValue was not called.
  slider.setRange(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f}));
  slider.setRange(0.0f, 2.0f);  // value still inside
  EXPECT_EQ(seen.size(), 1u);
  slider.setRange(3.0f, 1.0f);  // maximum below minimum is raised to it
  EXPECT_FLOAT_EQ(slider.minValue(), 3.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 3.0f);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  // With minimum and maximum both 3 the share would be 0 / 0, so an empty range is defined to give
  // 0.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f) << "empty range";
}

TEST_F(UiSliderTest, RangeThatIsNotFiniteIsRefused) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  slider.setValue(0.5f);
  seen.clear();
  for (auto [lo, hi] :
       {std::pair{-kInf, 1.0f}, std::pair{0.0f, kInf}, std::pair{std::nanf(""), 1.0f}}) {
    // Cleared per case, so the line found below belongs to this range and not to the one before
    // it.
    logs.clear();
    slider.setRange(lo, hi);
    EXPECT_FLOAT_EQ(slider.minValue(), 0.0f) << lo << ".." << hi;
    EXPECT_FLOAT_EQ(slider.maxValue(), 1.0f) << lo << ".." << hi;
    // Still 0.5 of 0 to 1: a refused range leaves both ends and the value alone, even when only
    // one end was bad.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f) << lo << ".." << hi;
    EXPECT_TRUE(logs.contains("range that is not a finite number ignored")) << lo << ".." << hi;
  }
  EXPECT_TRUE(seen.empty());
}

TEST_F(UiSliderTest, WholeNumbersRound) {
  slider.setRange(0.0f, 10.0f);
  slider.wholeNumbers = true;
  slider.setValue(3.4f);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  // 0.56 of the range 0 to 10 is 5.6, which rounds to 6: the share is turned into a value first
  // and rounded afterwards.
  slider.setNormalizedValue(0.56f);
  EXPECT_FLOAT_EQ(slider.value(), 6.0f);
}

TEST_F(UiSliderTest, ConstructorSetsRangeAndValue) {
  // The arguments are minimum, maximum and value; 9 is clamped to 4 just as setValue would do.
  auto& other = game->createObject("s").add<Slider>(0.0f, 4.0f, 9.0f);
  EXPECT_FLOAT_EQ(other.maxValue(), 4.0f);
  EXPECT_FLOAT_EQ(other.value(), 4.0f);
}

TEST_F(UiSliderTest, FillShowsTheValuesShareOfItsRectangleFromTheLeft) {
  engine::Object& fill = uiObject("Fill", 100, 0, 200, 20, &object);
  auto* rect = fill.get<engine::RectTransform>();
  slider.fillRect = rect;
  slider.setRange(0.0f, 2.0f);
  struct Case {
    float value, x, width;
  };
  // The width is 200 times the value's share of 0 to 2: 1 gives 100 and 0.5 gives 50. The value 5
  // is stored as 2, so it fills the whole 200. The left edge stays at 100 throughout.
  for (Case c : {Case{1.0f, 100, 100}, Case{2.0f, 100, 200}, Case{0.5f, 100, 50},
                 Case{0.0f, 100, 0}, Case{5.0f, 100, 200}}) {
    slider.setValue(c.value);
    const engine::ScreenArea shown = rect->shownArea();
    EXPECT_FLOAT_EQ(shown.x, c.x) << c.value;
    EXPECT_FLOAT_EQ(shown.width, c.width) << c.value;
    EXPECT_FLOAT_EQ(shown.height, 20.0f) << c.value;
    // x 299 is just inside the full rectangle's right edge at 300, so it would miss if hits
    // followed the shown width.
    EXPECT_TRUE(rect->contains({299, 10})) << "hits keep the whole rectangle";
  }
}

TEST(RectShownArea, AnchorsOutsideZeroToOneOrCrossedCoverOnlyTheRectangle) {
  engine::RectTransform r(10, 20, 100, 50);
  struct Case {
    engine::Vec2 min, max;
    engine::ScreenArea shown;
  };
  // Anchors are shares of the rectangle. In the second case x = 10 + 0.25 * 100 = 35, y = 20 + 0.5
  // * 50 = 45, and the size is 50 x 25. Shares beyond 0 to 1 are cut to it. In the last case the
  // minimum is past the maximum, so the width is 0 and not negative, at x = 10 + 60 = 70.
  for (Case c :
       {Case{{0, 0}, {1, 1}, {10, 20, 100, 50}}, Case{{0.25f, 0.5f}, {0.75f, 1}, {35, 45, 50, 25}},
        Case{{-1, -1}, {2, 2}, {10, 20, 100, 50}}, Case{{0.6f, 0}, {0.4f, 1}, {70, 20, 0, 50}}}) {
    r.anchorMin = c.min;
    r.anchorMax = c.max;
    const engine::ScreenArea a = r.shownArea();
    EXPECT_FLOAT_EQ(a.x, c.shown.x);
    EXPECT_FLOAT_EQ(a.y, c.shown.y);
    EXPECT_FLOAT_EQ(a.width, c.shown.width);
    EXPECT_FLOAT_EQ(a.height, c.shown.height);
  }
}

TEST_F(UiSliderTest, DraggingSetsTheValueFromThePointerWhileInteractable) {
  using engine::input::PointerPhase;
  engine::input::queuePointer(*game, PointerPhase::Press, {150, 10});  // a quarter in
  frames(1);
  // (150 - 100) / 200 = 0.25. The drag to 400 would be 1.5, so it clamps to 1.
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  engine::input::queuePointer(*game, PointerPhase::Drag, {400, 10});  // beyond the right end
  frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  engine::input::queuePointer(*game, PointerPhase::Release, {400, 10});
  frames(1);

  object.add<engine::CanvasGroup>().interactable = false;
  // If this press got through, it would set the value to 0.25.
  engine::input::queuePointer(*game, PointerPhase::Press, {150, 10});
  frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "a canvas group that is not interactable blocks";
}

TEST_F(UiSliderTest, ScrollbarKeepsZeroToOneAndNotifiesOnChange) {
  auto& bar = game->createObject("bar").add<Scrollbar>();
  std::vector<float> values;
  bar.addValueChangedHandler([&](float v) { values.push_back(v); });
  bar.setValue(0.4f);
  bar.setValue(0.4f);
  bar.setValue(1.5f);
  bar.setValue(2.0f);
  bar.setValueWithoutNotify(-1.0f);
  // 1.5 is stored as 1, so 2 changes nothing. The -1 is stored as 0 without a call, and so is not
  // in the list.
  EXPECT_EQ(values, (std::vector<float>{0.4f, 1.0f}));
  EXPECT_FLOAT_EQ(bar.value(), 0.0f);
  bar.setSize(3.0f);
  EXPECT_FLOAT_EQ(bar.size(), 1.0f);
}

TEST_F(UiSliderTest, ScrollbarFollowsThePointerAlongItsDirection) {
  using engine::input::PointerPhase;
  auto& bar = uiObject("ThrottleBar", 500, 100, 60, 400).add<Scrollbar>();
  engine::input::queuePointer(*game, PointerPhase::Press, {530, 200});  // a quarter up
  frames(1);
  // The bar runs upwards unless told otherwise: (200 - 100) / 400 = 0.25.
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  engine::input::queuePointer(*game, PointerPhase::Drag, {530, 900});  // above the top end
  frames(1);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  engine::input::queuePointer(*game, PointerPhase::Release, {530, 900});
  frames(1);

  bar.direction = Scrollbar::Direction::LeftToRight;
  // Along x this is (515 - 500) / 60 = 0.25; along y it would be 0.95, so the result shows which
  // axis is read.
  engine::input::queuePointer(*game, PointerPhase::Press, {515, 480});  // a quarter along
  frames(1);
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
  engine::input::queuePointer(*game, PointerPhase::Release, {515, 480});
  frames(1);

  bar.interactable = false;
  // x 559 is just inside the right edge at 560 and would give about 0.98, so an unchanged 0.25
  // shows that the press was ignored.
  engine::input::queuePointer(*game, PointerPhase::Press, {560 - 1, 200});
  frames(1);
  EXPECT_FLOAT_EQ(bar.value(), 0.25f) << "a bar that is not interactable ignores the pointer";
}

}  // namespace
