/*
 * Counts collected pickups against the number found at the start, reveals the counter with the
 * first one and plays a slow-motion finish when the total is reached. The total is taken once, in
 * onStart, so the pickups must exist by then. The counter fades on scaled time, while the finish
 * is timed on the real clock because it changes the time scale itself. Finishes share a class-wide
 * count and saved physics step length, so overlapping ones restore the same value.
 */
#include "flight/game_progress_tracker.h"

#include <string>

#include "flight/pickup_sphere.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace Skylane {
namespace {
constexpr float kCounterFadeSeconds = 5.0f;  // scaled time
// Share of the remaining tween shed per real second. Falling from 1 to 0.1 at this rate takes
// about ln 10 / 0.5, or 4.6 s, at short frame times.
constexpr float kTweenSpeed = 0.5f;
constexpr float kTweenEnd = 0.1f;

/// Fades a graphic's alpha from its current value to `target` over `seconds` of scaled time.
template <class Graphic>
engine::Routine crossFadeAlpha(engine::Ref<Graphic> graphic, const engine::Clock& clock,
                               float target, float seconds) {
  if (!graphic) co_return;
  // The start value stays fixed for the whole fade, which makes it linear: 1.25 s into a 5 s fade
  // from 0 to 1 the alpha is 0.25.
  const float from = graphic->color.a;
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    // The graphic can disappear during any wait, so it is checked again before each write.
    if (!graphic) co_return;
    elapsed += clock.deltaTime();
    graphic->color.a = engine::lerp(from, target, elapsed / seconds);
  }
}
}  // namespace

void GameProgressTracker::resetClassValues() {
  finishesRunning_ = 0;
  normalStepLength_ = 0;
}

void GameProgressTracker::onStart() {
  auto labelNamed = [this](const char* name) -> engine::Text* {
    engine::Object* o = engine().find(name);
    return o ? o->get<engine::Text>() : nullptr;
  };
  // References set beforehand win; the lookup by name only fills the gaps.
  if (!pickupsCurrentText) pickupsCurrentText = labelNamed("PickupsCurrent");
  if (!pickupsTotalText) pickupsTotalText = labelNamed("PickupsTotal");
  if (!pickupIconImage)
    if (engine::Object* o = engine().find("PickupIcon")) pickupIconImage = o->get<engine::Image>();
  _numPickupsTotal = static_cast<int>(engine().findAll<PickupSphere>().size());
  if (pickupsTotalText) pickupsTotalText->text = std::to_string(_numPickupsTotal);
  // Subscribed until destruction rather than while enabled, so pickups still count when the
  // tracker is disabled.
  PickupSphere::OnCollectEvent.subscribe(
      flight::Action::bind<&GameProgressTracker::RegisterPickup>(*this));
}

void GameProgressTracker::onDestroy() {
  PickupSphere::OnCollectEvent.unsubscribe(
      flight::Action::bind<&GameProgressTracker::RegisterPickup>(*this));
}

void GameProgressTracker::RegisterPickup() {
  // Tested before the increment, so only the first pickup reveals the counter.
  if (_numPickupsCollected == 0) ShowPickupCounter();
  ++_numPickupsCollected;
  if (pickupsCurrentText) pickupsCurrentText->text = std::to_string(_numPickupsCollected);
  // A pickup beyond the total passes this test too and starts another finish, which may overlap
  // the first.
  if (_numPickupsCollected >= _numPickupsTotal) RegisterLevelComplete();
}

void GameProgressTracker::ShowPickupCounter() {
  const engine::Clock& clock = engine().clock();
  if (pickupIconImage) {
    pickupIconImage->setEnabled(true);
    // Must come before the routine starts, since crossFadeAlpha takes its start value from the
    // graphic.
    pickupIconImage->color.a = 0;
    startRoutine(crossFadeAlpha(pickupIconImage, clock, 1.0f, kCounterFadeSeconds));
  }
  for (engine::Ref<engine::Text>* label : {&pickupsCurrentText, &pickupsTotalText})
    if (*label) {
      (*label)->setEnabled(true);
      (*label)->color.a = 0;
      startRoutine(crossFadeAlpha(*label, clock, 1.0f, kCounterFadeSeconds));
    }
  // The separator between the two counts shows with them, not alone before them.
  if (engine::Object* of = engine().find("PickupsOf"))
    if (engine::Text* separator = of->get<engine::Text>()) {
      separator->setEnabled(true);
      separator->color.a = 0;
      startRoutine(
          crossFadeAlpha(engine::Ref<engine::Text>(separator), clock, 1.0f, kCounterFadeSeconds));
    }
}

void GameProgressTracker::RegisterLevelComplete() { startRoutine(slowMotionFinish()); }

namespace {
// Counts the running finishes; the last one to end (or to be stopped with its counter)
// puts the physics step length back to what it was before the first began.
struct FinishGuard {
  engine::Engine& game;
  int& running;
  float& normal;
  FinishGuard(engine::Engine& e, int& r, float& n) : game(e), running(r), normal(n) {
    // Only the first finish samples the step length; one that begins during a slowdown would save
    // the already shortened step as the normal one.
    if (running++ == 0) normal = game.clock().fixedDeltaTime();
  }
  ~FinishGuard() {
    if (--running == 0) game.clock().setFixedDeltaTime(normal);
  }
  FinishGuard(const FinishGuard&) = delete;
  FinishGuard& operator=(const FinishGuard&) = delete;
};
}  // namespace

engine::Routine GameProgressTracker::slowMotionFinish() {
  engine::Engine& game = engine();
  engine::Clock& clock = game.clock();
  FinishGuard guard(game, finishesRunning_, normalStepLength_);
  const float stepLength = normalStepLength_;
  float tween = 1.0f;
  double lastTime = clock.realTime();
  while (tween > kTweenEnd) {
    // Real time is needed here: scaled time would shrink along with the time scale and stretch the
    // finish.
    const double now = clock.realTime();
    const float dt = static_cast<float>(now - lastTime);
    lastTime = now;
    // Each pass removes dt * 0.5 of what is left: at dt 0.02 the scale goes from 1 to 0.99 and
    // then 0.9801.
    game.setTimeScale(engine::lerp(game.timeScale(), 0.0f, dt * kTweenSpeed));
    // Shortening the step in proportion keeps the number of physics steps per real second about
    // level, so slow motion stays smooth: at scale 0.5 a 0.02 s step becomes 0.01 s.
    clock.setFixedDeltaTime(stepLength * game.timeScale());
    // The tween decays like the time scale but separately, so the loop still ends if other code
    // changes the time scale meanwhile.
    tween = engine::lerp(tween, 0.0f, dt * kTweenSpeed);
    co_await engine::EndOfFrame{};
  }
  // The scale jumps straight back to 1; the guard restores the step length afterwards, as the
  // routine ends.
  game.setTimeScale(1.0f);
}

}  // namespace Skylane
