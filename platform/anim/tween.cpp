/*
 * Moves sprite colours towards an end value, one step a frame. add() puts each tween in an owning
 * list and a raw pointer to it in the running list; update() steps the running ones, then sweeps
 * both lists if sweepDue_ was raised. Handles keep just the runner and an id and look the tween up
 * on each call, so a handle whose tween is gone does nothing.
 */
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
    if (auto* t = runner_->find(id_)) {
      // Only flagged here and erased by the sweep: a kill made from a callback must not remove
      // entries while update() is walking them.
      t->killed = true;
      runner_->sweepDue_ = true;
    }
}

Tweens& Tweens::of(Engine& engine) {
  if (auto* runner = engine.service<Tweens>()) return *runner;
  auto owned = std::make_unique<Tweens>(engine);
  // Taken before the move below, which leaves `owned` empty; the runner itself stays at the same
  // address.
  Tweens& runner = *owned;
  engine.adoptService(std::move(owned));
  return runner;
}

TweenHandle Tweens::fade(SpriteRenderer& sprite, float endAlpha, float seconds) {
  Color to = sprite.color;
  to.a = endAlpha;
  // The alpha-only flag makes step() write nothing but the alpha, so other code may change red,
  // green and blue during a fade.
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
  // A zero, negative or non-finite length becomes 0, which step() completes in its first pass.
  t->seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  t->autoKill = defaultAutoKill_;
  const uint64_t id = t->id;
  running_.push_back(t.get());
  tweens_.push_back(std::move(t));
  return TweenHandle(this, id);
}

Tweens::Tween* Tweens::find(uint64_t id) {
  // Ids grow with every tween and disposal keeps the order: a binary search.
  const auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                                   [](const auto& t, uint64_t want) { return t->id < want; });
  // A tween marked as gone already counts as missing here, even before the sweep has erased it.
  if (it == tweens_.end() || (*it)->id != id || gone(**it)) return nullptr;
  return it->get();
}

size_t Tweens::count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !gone(*t); }));
}

size_t Tweens::runningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                           [](const Tween* t) { return !t->done && !t->killed; }));
}

void Tweens::objectDestroyed(Object&) {
  // A finished tween kept on one of its sprites is let go at the next sweep.
  sweepDue_ = true;
}

void Tweens::step(Tween& t, double dt) {
  SpriteRenderer* sprite = t.target.get();
  if (!sprite) {
    t.killed = true;
    sweepDue_ = true;
    return;
  }
  t.elapsed += dt;
  const float u = t.seconds > 0 ? static_cast<float>(std::min(1.0, t.elapsed / t.seconds)) : 1.0f;
  // Halfway through, u = 0.5 gives e = 1 - 0.25 = 0.75: most of the change comes early.
  const float e = 1.0f - (1.0f - u) * (1.0f - u);  // ease out, quadratic
  if (t.alphaOnly) {
    sprite->color.a = lerpUnclamped(t.from.a, t.to.a, e);
  } else {
    sprite->color = {lerpUnclamped(t.from.r, t.to.r, e), lerpUnclamped(t.from.g, t.to.g, e),
                     lerpUnclamped(t.from.b, t.to.b, e), lerpUnclamped(t.from.a, t.to.a, e)};
  }
  if (u < 1.0f) return;
  // The flags are set before the callback runs, so inside it the handle already reads as finished
  // or, with auto-kill set, as dead.
  t.done = true;
  if (t.autoKill) t.killed = true;
  sweepDue_ = true;
  if (t.onComplete) {
    auto callback = t.onComplete;  // the callback may start tweens, which moves `t`
    callback();
  }
}

void Tweens::update() {
  const double dt = engine_->clock().deltaTime();
  // Tweens made by callbacks during this pass start in the next frame.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    // Reached by index because a callback in step() may append to running_ and reallocate it,
    // which would invalidate iterators.
    Tween& t = *running_[i];
    if (!t.done && !t.killed) step(t, dt);
  }
  if (!sweepDue_) return;
  sweepDue_ = false;
  // The running list goes first: its test reads through raw pointers to tweens that the next line
  // may free.
  std::erase_if(running_, [](const Tween* t) { return t->done || t->killed; });
  std::erase_if(tweens_, [](const auto& t) { return gone(*t); });
}

}  // namespace engine
