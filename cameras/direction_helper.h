#pragma once
// Running-light direction arrows: the first three children of this object carry sprite
// renderers that light up one after another in an endless loop. Each phase resets all three
// to the level controller's resting colour `_defaultcolor`, then tweens the lit arrow's alpha
// to 1 and its colour to `_color` over 0.8 s; the alpha tween's completion starts the next
// arrow's phase (0 -> 1 -> 2 -> 0), so a cycle takes 2.4 s. The colours are read anew at
// every phase.

#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"

class DirectionHelper : public engine::Component {
 public:
  static constexpr int kArrows = 3;
  static constexpr float kPhaseSeconds = 0.8f;

  std::array<engine::Ref<engine::SpriteRenderer>, kArrows> TargetSprites;

  void DefaultColor();
  void Fade_0();
  void Fade_1();
  void Fade_2();

  void onStart() override;

 private:
  void fade(int arrow);
  void refill();
};
