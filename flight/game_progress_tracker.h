#pragma once
// The pickup counter of the flight HUD. At its start it finds its labels and icon by name
// where the scene left them unset ("PickupsCurrent", "PickupsTotal", "PickupIcon"), counts
// the active pickups once as the total and listens to PickupSphere::OnCollectEvent until it
// is destroyed. The first collection fades the counter in over 5 s of scaled time; each
// one shows the new count; reaching the total starts the slow-motion finish.
//
// The slow-motion finish runs on the real clock: the time scale and a tween both fall by
// lerp(x, 0, dt × 0.5) per frame until the tween reaches 0.1 (about 4.6 s), the physics
// step length following the time scale, then time scale 1 and the normal step length come
// back. While the game is frozen the step length is 0 and no physics step runs. A finish
// that starts while another runs slows the game with it; the last one to end restores the
// step length that was in force before the first began.

#include <span>

#include "platform/core/component.h"
#include "platform/core/methods.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Skylane {

class GameProgressTracker : public engine::Component {
 public:
  engine::Ref<engine::Text> pickupsCurrentText;
  engine::Ref<engine::Text> pickupsTotalText;
  engine::Ref<engine::Image> pickupIconImage;

  int numPickupsCollected() const { return _numPickupsCollected; }
  int numPickupsTotal() const { return _numPickupsTotal; }
  /// Slow-motion finishes running now, across all counters.
  static int finishesRunning() { return finishesRunning_; }

  /// Starts the slow-motion finish.
  virtual void RegisterLevelComplete();

  /// Class-wide values back to their start (test fixtures).
  static void resetClassValues();

  void onStart() override;
  void onDestroy() override;

 private:
  void RegisterPickup();
  void ShowPickupCounter();
  engine::Routine slowMotionFinish();

  int _numPickupsCollected = 0;
  int _numPickupsTotal = 0;
  bool subscribed_ = false;

  static inline int finishesRunning_ = 0;
  static inline float normalStepLength_ = 0;  // step length before the first running finish
};

}  // namespace Skylane
