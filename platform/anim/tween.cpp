#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (runner_)
    if (auto* t = runner_->find(id_)) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::setAutoKill(bool autoKill) {
  if (runner_)
    if (auto* t = runner_->find(id_)) t->autoKill = autoKill;
  return *this;
}

bool TweenHandle::alive() const { return runner_ && runner_->find(id_); }

bool TweenHandle::finished() const {
  auto* t = runner_ ? runner_->find(id_) : nullptr;
  return t && t->done;
}

void TweenHandle::kill() {
  if (runner_)
    if (auto* t = runner_->find(id_)) t->killed = true;
}

Tweens& Tweens::of(Engine& engine) {
  if (auto* runner = engine.service<Tweens>()) return *runner;
  auto owned = std::make_unique<Tweens>(engine);
  Tweens& runner = *owned;
  engine.adoptService(std::move(owned));
  return runner;
}

TweenHandle Tweens::fade(SpriteRenderer& sprite, float endAlpha, float seconds) {
  Color to = sprite.color;
  to.a = endAlpha;
  return add(sprite, true, to, seconds);
}

TweenHandle Tweens::color(SpriteRenderer& sprite, Color endColor, float seconds) {
  return add(sprite, false, endColor, seconds);
}

TweenHandle Tweens::add(SpriteRenderer& sprite, bool alphaOnly, Color to, float seconds) {
  auto t = std::make_unique<Tween>();
  t->id = nextId_++;
  t->target = &sprite;
  t->alphaOnly = alphaOnly;
  t->from = sprite.color;
  t->to = to;
  t->seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  t->autoKill = defaultAutoKill_;
  const uint64_t id = t->id;
  tweens_.push_back(std::move(t));
  return TweenHandle(this, id);
}

Tweens::Tween* Tweens::find(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->killed) return t.get();
  return nullptr;
}

size_t Tweens::runningCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& t) { return !t->done && !t->killed; }));
}

void Tweens::step(Tween& t, double dt) {
  SpriteRenderer* sprite = t.target.get();
  if (!sprite) {
    t.killed = true;
    return;
  }
  t.elapsed += dt;
  const float u = t.seconds > 0 ? static_cast<float>(std::min(1.0, t.elapsed / t.seconds)) : 1.0f;
  const float e = 1.0f - (1.0f - u) * (1.0f - u);  // ease out, quadratic
  if (t.alphaOnly) {
    sprite->color.a = lerpUnclamped(t.from.a, t.to.a, e);
  } else {
    sprite->color = {lerpUnclamped(t.from.r, t.to.r, e), lerpUnclamped(t.from.g, t.to.g, e),
                     lerpUnclamped(t.from.b, t.to.b, e), lerpUnclamped(t.from.a, t.to.a, e)};
  }
  if (u < 1.0f) return;
  t.done = true;
  if (t.autoKill) t.killed = true;
  if (t.onComplete) {
    auto callback = t.onComplete;  // the callback may start tweens, which moves `t`
    callback();
  }
}

void Tweens::update() {
  const double dt = engine_->clock().deltaTime();
  // Tweens made by callbacks during this pass start in the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.done && !t.killed) step(t, dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed || (t->done && !t->target); });
}

}  // namespace engine
