/*
 * Advances the image's fill by the frame's share of fuelwait, 0.005 for a 0.02 s frame at 4
 * seconds, and skips the frame while the object or its image is absent.
 */
#include "flight/fuelslider.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

void Fuelslider::onFrame() {
  engine::Image* image = FuelSliderCanvas ? FuelSliderCanvas->get<engine::Image>() : nullptr;
  if (!image) return;
  if (image->fillAmount() <= 1.0f)
    image->setFillAmount(image->fillAmount() +
                         engine().clock().deltaTime() / static_cast<float>(fuelwait));
}
