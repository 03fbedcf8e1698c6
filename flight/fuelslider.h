#pragma once
// A timed fill: every frame the image on `FuelSliderCanvas` fills by Δt / fuelwait (scaled
// time), from its starting fill to full in at most `fuelwait` seconds, and then stays full.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

class Fuelslider : public engine::Component {
 public:
  /// Seconds the image takes to fill from empty to full.
  static inline int fuelwait = 4;

  /// The object carrying the image whose fill amount is driven (looked up every frame).
  engine::Ref<engine::Object> FuelSliderCanvas;

  void onFrame() override;
};
