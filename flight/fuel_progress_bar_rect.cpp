/*
 * Copies the tank level into the slider each frame and recolours the bar images when the slider's
 * change handler is called. The references are looked up once at the start, and the per-frame copy
 * does nothing until both the fuel model and the slider are there. Both fades run as routines of
 * this component.
 */
#include "flight/fuel_progress_bar_rect.h"

#include "flight/fader.h"
#include "flight/fuel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace Skylane {

void FuelProgressBarRect::onEnable() {
  FuelController::OnFuelEmptyEvent.subscribe(
      flight::Action::bind<&FuelProgressBarRect::FadeOut>(*this));
}

void FuelProgressBarRect::onDisable() {
  FuelController::OnFuelEmptyEvent.unsubscribe(
      flight::Action::bind<&FuelProgressBarRect::FadeOut>(*this));
}

void FuelProgressBarRect::onStart() {
  _fuelController = engine().findFirst<FuelController>();
  if (!_fuelController) {
    engine::log::error("FuelController not found.");
    setEnabled(false);
    return;
  }
  _canvasGroup = object().get<engine::CanvasGroup>();
  _slider = object().get<engine::Slider>();
  FadeIn();
}

void FuelProgressBarRect::onFrame() {
  if (!_fuelController || !_slider) return;
  _slider->setValue(_fuelController->fuelAmount());
}

void FuelProgressBarRect::HandleSliderValueChanged() {
  if (!_slider || !barFuelFull) return;
  // Only anchorMax is carried over to the low bar; its other layout values stay as they were set
  // up.
  auto* full = barFuelFull->object().get<engine::RectTransform>();
  if (barFuelLow)
    if (auto* low = barFuelLow->object().get<engine::RectTransform>(); low && full)
      low->anchorMax = full->anchorMax;
  const float value = _slider->value();
  // With the defaults, a value of 0.35 gives 0.15 / 0.3 = 0.5, half transparent, and 0.2 gives 0.
  // At exactly blendStart neither branch below runs and the image keeps its last colour.
  const float blend = (value - blendEnd) / (blendStart - blendEnd);
  if (value < blendStart)
    barFuelFull->color = {1.0f, 1.0f, 1.0f, blend};
  else if (value > blendStart)
    barFuelFull->color = {0.3f, 1.0f, 0.5f, blend};
}

// The fade begins at the group's present alpha and moves by 1 per second: from 0 it takes about a
// second, from 1 it ends at once. Without a canvas group both fades are skipped.
void FuelProgressBarRect::FadeIn() {
  if (_canvasGroup) Fader::FadeAlpha(*this, *_canvasGroup, true, 1.0f, nullptr);
}

void FuelProgressBarRect::FadeOut() {
  if (_canvasGroup) Fader::FadeAlpha(*this, *_canvasGroup, false, 1.0f, nullptr);
}

}  // namespace Skylane
