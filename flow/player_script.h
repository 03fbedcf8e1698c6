#pragma once
// The mission rules, on the player's vehicle: the truck (tagged "Truck") on vehicle levels,
// the aeroplane (tagged "Player") on aeroplane levels. It starts the crane sequences when all
// four wheels stand on the loading or unloading point, recognises the aeroplane's landing on
// the finish strip, pays coins for checkpoints, completes the level at the goal or after a
// landing, and fails it after a crash, water contact or leaving the level's area.
//
// The class-wide `instance` is the component that started last; `gfail` records that a crash
// has been reported in this level. Both start empty/false at process start (and after
// resetClassValues()).
//
// A completion's saves (the unlock, the current level and the reward) and a checkpoint's
// payment are each written as one unit (saveCompletion, payCheckpoint).

#include <optional>
#include <span>

#include "flow/fail_cause.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/text.h"

class PlayerScript : public engine::Component {
 public:
  static engine::Ref<PlayerScript> instance;
  static bool gfail;
  static void resetClassValues();

  static constexpr float kLoadingDrag = 15.0f;
  static constexpr float kReleaseDrag = 0.01f;
  static constexpr float kGoalDrag = 1.0f;
  static constexpr float kCompleteDelay = 1.5f;
  static constexpr float kFailDelay = 2.0f;
  static constexpr float kReloadBlock = 5.0f;
  static constexpr int kCheckpointCoins = 100;
  static constexpr int kCompletionCoins = 750;

  // Scene references.
  engine::Ref<engine::WheelCollider> fl, fr, rl, rr;
  engine::Ref<engine::Object> LevelCompletePanel;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Object> AeroExplosioneffect;
  engine::Ref<engine::Object> AeroWatereffect;
  /// The completion panel's figures: the coins this level paid and the time it took.
  engine::Ref<engine::Text> CoinsEarnedText;
  engine::Ref<engine::Text> LevelTimeText;

  // By code.
  engine::Ref<engine::Object> Timeline;
  engine::Ref<engine::Object> checkPoints;
  int counterchkpoint = 0;
  bool CraneStop = false;
  bool cranestop1 = false;
  bool LevelCompletebool = false;
  /// Coins paid in this level: checkpoints and the completion reward.
  int coinsEarned = 0;
  /// What went wrong first in this level (a crash, the water), named on the fail panel.
  std::optional<FailCause> failCause;

  // Bound in the scene.
  void picktimeplay();
  void droptimeplay();
  void DeActSlider();
  // Called by the level's area guard when this vehicle is found past the level's edge or
  // below its floor: fails the level as a crash does, once, unless it is already failing or
  // completing.
  void leftArea();
  // Called by the level controller and by name.
  void level15();
  void booluncheck();
  void Explossion();
  void LevelComplete();

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  std::span<const engine::Method> methods() const override;

 private:
  bool isTagged(const char* tag) const;
  bool wheelsStandOn(std::span<const engine::Ref<engine::WheelCollider>> wheels,
                     const char* tag) const;
  void setTruckDrag(float drag) const;
  void play(const engine::AudioClipRef& clip) const;
  void showScore() const;
  static bool shown(const engine::Ref<engine::Object>& object);
  static void setShown(const engine::Ref<engine::Object>& object, bool on);
  void showTimelineChild(size_t index) const;
  /// Saves the unlock of the current level and, when `reward`, adds the completion coins.
  void saveCompletion(int level, bool reward);
  /// Schedules the failure 2 s on; the first cause in a level is the one the panel names.
  void failLater(FailCause cause);
  void payCheckpoint();
  /// Writes the coins earned and the time taken on the completion panel.
  void showCompletionFigures() const;
};
