#pragma once
// Tweens of a sprite's alpha or colour over a duration, in scaled time, eased out
// (quadratic). The engine's tween runner advances them once a frame, after the frame steps,
// and runs a tween's completion callback in the frame it reaches its end.
//
// A completed tween is disposed of at once when its auto-kill flag is set; otherwise it stays
// with the runner, finished, until killed (or its target is destroyed). New tweens take the
// auto-kill flag from the class-wide default, off at process start; resetDefaults() puts it
// back for test fixtures. A tween starts from the colour its sprite has when it is made and
// advances in the runner's next pass; one started inside a callback begins in the next frame.
//
// The runner's pass walks only the tweens still running, in the order they were made; the
// finished ones it keeps cost nothing a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class Object;
class SpriteRenderer;
class Tweens;

/// A handle on a tween; it reads as dead once the tween is disposed of.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* runner, uint64_t id) : runner_(runner), id_(id) {}
  /// The callback run when the tween completes.
  TweenHandle& onComplete(std::function<void()> callback);
  TweenHandle& setAutoKill(bool autoKill);
  /// Whether the tween still exists (running, or finished and kept).
  bool alive() const;
  bool finished() const;
  void kill();

 private:
  Tweens* runner_ = nullptr;
  uint64_t id_ = 0;
};

class Tweens final : public EngineService {
 public:
  /// The class-wide default of the auto-kill flag of new tweens.
  static void setDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }
  static bool defaultAutoKill() { return defaultAutoKill_; }
  static void resetDefaults() { defaultAutoKill_ = false; }

  /// The runner of `engine`, made and registered on first use.
  static Tweens& of(Engine& engine);
  explicit Tweens(Engine& engine) : engine_(&engine) {}

  /// Tweens `sprite`'s alpha to `endAlpha` over `seconds`.
  TweenHandle fade(SpriteRenderer& sprite, float endAlpha, float seconds);
  /// Tweens `sprite`'s colour (alpha included) to `endColor` over `seconds`.
  TweenHandle color(SpriteRenderer& sprite, Color endColor, float seconds);

  /// Tweens held: running ones and finished ones not yet disposed of.
  size_t count() const;
  size_t runningCount() const;

  void update() override;
  void objectDestroyed(Object& object) override;

 private:
  friend class TweenHandle;
  struct Tween {
    uint64_t id;
    Ref<SpriteRenderer> target;
    bool alphaOnly;
    Color from, to;
    double seconds;
    double elapsed = 0;
    bool autoKill;
    bool done = false;
    bool killed = false;
    std::function<void()> onComplete;
  };
  TweenHandle add(SpriteRenderer& sprite, bool alphaOnly, Color to, float seconds);
  Tween* find(uint64_t id);
  void step(Tween& t, double dt);
  /// Killed, or finished on a target that is gone: disposed of at the next sweep.
  static bool gone(const Tween& t) { return t.killed || (t.done && !t.target); }

  static inline bool defaultAutoKill_ = false;
  Engine* engine_;
  std::vector<std::unique_ptr<Tween>> tweens_;  // every tween held, by id
  std::vector<Tween*> running_;                 // those not finished nor killed, by id
  bool sweepDue_ = false;  // a tween was killed or a target may be gone since the last sweep
  uint64_t nextId_ = 1;
};

}  // namespace engine
