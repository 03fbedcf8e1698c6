// The fuel bar: its two bar images are as long as the fuel in the tank, and the full bar's
// colour blends towards the low bar as the tank empties.

#include "flight/fuel_progress_bar_rect.h"

#include <gtest/gtest.h>

#include "flight/fuel_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "tests/flight/flight_fixture.h"

namespace {

using Skylane::FuelController;
using Skylane::FuelProgressBarRect;

class Tank : public FuelController {
 public:
  using FuelController::setFuelAmount;
};

constexpr float kBarX = 660, kBarWidth = 600;

class FuelBarTest : public flight_testing::FlightTest {
 protected:
  FuelBarTest() {
    tank = &game->createObject("Fuel").add<Tank>();
    engine::Object& bar = ui("FuelBar", nullptr);
    bar.add<engine::CanvasGroup>().alpha = 0;
    slider = &bar.add<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider->interactable = false;
    low = &ui("BarFuelLow", &bar).add<engine::Image>();
    engine::Object& fullObject = ui("BarFuelFull", &bar);
    full = &fullObject.add<engine::Image>();
    slider->fillRect = fullObject.get<engine::RectTransform>();
    gauge = &bar.add<FuelProgressBarRect>();
    gauge->barFuelFull = full;
    gauge->barFuelLow = low;
    slider->addValueChangedHandler([this](float) { gauge->HandleSliderValueChanged(); });
    frames(1);  // the tank and the bar start
  }
  engine::Object& ui(const char* name, engine::Object* parent) {
    engine::Object& o = game->createObject(name, parent);
    o.add<engine::RectTransform>(kBarX, 60, kBarWidth, 50);
    return o;
  }
  static float shownWidth(const engine::Image& image) {
    return image.object().get<engine::RectTransform>()->shownArea().width;
  }
  static float shownLeft(const engine::Image& image) {
    return image.object().get<engine::RectTransform>()->shownArea().x;
  }

  Tank* tank = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* low = nullptr;
  engine::Image* full = nullptr;
  FuelProgressBarRect* gauge = nullptr;
};

TEST_F(FuelBarTest, BothBarsAreAsLongAsTheFuelFromTheLeftEnd) {
  struct Case {
    float fuel, shownFraction;
  };
  // Above a full tank (after pickups) the bar stays full; below empty it shows nothing.
  for (Case c : {Case{1.0f, 1.0f}, Case{0.75f, 0.75f}, Case{0.3f, 0.3f}, Case{0.05f, 0.05f},
                 Case{1.25f, 1.0f}, Case{0.0f, 0.0f}, Case{-0.2f, 0.0f}, Case{0.5f, 0.5f}}) {
    tank->setFuelAmount(c.fuel);
    frames(1);
    EXPECT_NEAR(shownWidth(*full), kBarWidth * c.shownFraction, 0.01f) << "fuel " << c.fuel;
    EXPECT_NEAR(shownWidth(*low), kBarWidth * c.shownFraction, 0.01f) << "fuel " << c.fuel;
    EXPECT_FLOAT_EQ(shownLeft(*full), kBarX) << "fuel " << c.fuel;
    EXPECT_FLOAT_EQ(shownLeft(*low), kBarX) << "fuel " << c.fuel;
  }
}

TEST_F(FuelBarTest, BarShortensAsTheBurnRunsAfterTakeOff) {
  tank->HandleTakeOff();
  frames(400, 0.1);  // 40 s of burn at a hundredth of a tank a second
  EXPECT_NEAR(tank->fuelAmount(), 0.6f, 0.001f);
  EXPECT_NEAR(shownWidth(*full), kBarWidth * 0.6f, 0.1f);
  EXPECT_NEAR(shownWidth(*low), kBarWidth * 0.6f, 0.1f);
}

TEST_F(FuelBarTest, FullBarFadesOutBetweenHalfAndAFifthOfATank) {
  tank->setFuelAmount(0.8f);
  frames(1);
  EXPECT_FLOAT_EQ(full->color.g, 1.0f);
  EXPECT_FLOAT_EQ(full->color.r, 0.3f) << "tinted above half a tank";
  tank->setFuelAmount(0.35f);
  frames(1);
  EXPECT_FLOAT_EQ(full->color.r, 1.0f);
  EXPECT_NEAR(full->color.a, 0.5f, 1e-5f) << "halfway between the blend ends";
}

}  // namespace
