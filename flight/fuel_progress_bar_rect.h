#pragma once
// The fuel bar: a slider on its own object shows the tank (kept within the slider's 0..1
// range, so a tank above 1 shows full), and two images show it: `barFuelFull` lies above
// `barFuelLow` and fades out between `blendStart` and `blendEnd` so that the low bar shows
// through it. The bar fades in when it starts and out on an empty tank (OnFuelEmptyEvent,
// subscribed while the bar is enabled). Without a fuel model in the scene it logs
// "FuelController not found." and disables itself.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Skylane {

class FuelController;

class FuelProgressBarRect : public engine::Component {
 public:
  /// Bar image of a well-filled tank; its colour and transparency follow the fuel level.
  engine::Ref<engine::Image> barFuelFull;
  /// Bar image of a low tank; its rectangle follows barFuelFull's.
  engine::Ref<engine::Image> barFuelLow;
  /// Blend range in slider values; blendStart must be greater than blendEnd.
  float blendStart = 0.5f;
  float blendEnd = 0.2f;

  /// Recolours the two images from the slider's value; bound to the slider's value-changed
  /// notification by the scene.
  virtual void HandleSliderValueChanged();

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;

 private:
  void FadeIn();
  void FadeOut();

  engine::Ref<engine::Slider> _slider;
  engine::Ref<FuelController> _fuelController;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Skylane
