/*
 * Chains three fades into an endless loop, each started by the end of the one before. Every step
 * looks the sprites up again and puts them back to the resting colour before it lights its own
 * arrow.
 */
#include "cameras/direction_helper.h"

#include "flow/game_play.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

// A missing child, or one without a sprite renderer, leaves its slot null; a fade that meets a
// null slot starts no tween, so the loop ends there.
void DirectionHelper::refill() {
  for (int i = 0; i < kArrows; ++i) {
    engine::Object* arrow = object().child(static_cast<size_t>(i));
    TargetSprites[static_cast<size_t>(i)] = arrow ? arrow->get<engine::SpriteRenderer>() : nullptr;
  }
}

void DirectionHelper::onStart() {
  engine::Tweens::setDefaultAutoKill(true);
  DefaultColor();
  Fade_0();
}

void DirectionHelper::DefaultColor() {
  refill();
  const GamePlay* level = GamePlay::instance.get();
  for (const auto& sprite : TargetSprites)
    if (engine::SpriteRenderer* s = sprite.get())
      s->color = level ? level->_defaultcolor : s->color;
}

void DirectionHelper::fade(int arrow) {
  DefaultColor();
  engine::SpriteRenderer* sprite = TargetSprites[static_cast<size_t>(arrow)].get();
  if (!sprite) return;
  engine::Tweens& tweens = engine::Tweens::of(engine());
  const int next = (arrow + 1) % kArrows;
  // The tween can finish after this component is gone or has stopped running, so the callback
  // checks both before it starts the next arrow.
  tweens.fade(*sprite, 1.0f, kPhaseSeconds)
      .onComplete([self = engine::Ref<DirectionHelper>(this), next] {
        if (!self || !self->running()) return;
        if (next == 0)
          self->Fade_0();
        else if (next == 1)
          self->Fade_1();
        else
          self->Fade_2();
      });
  const GamePlay* level = GamePlay::instance.get();
  tweens.color(*sprite, level ? level->_color : sprite->color, kPhaseSeconds);
}

void DirectionHelper::Fade_0() { fade(0); }
void DirectionHelper::Fade_1() { fade(1); }
void DirectionHelper::Fade_2() { fade(2); }
