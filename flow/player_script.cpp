/*
 * Turns wheel contacts, triggers and collisions into the events of a level. Each frame the wheels
 * are polled for the crane points or the landing strip, while physics callbacks handle
 * checkpoints, the goal and failures. A landing, goal or failure is not carried out at once: it
 * sets a flag or a cause and schedules LevelComplete or Explossion by name, and that later call
 * opens the panel. The flags matter in between, since they keep a lasting contact from starting a
 * sequence again and LevelComplete from paying twice.
 */
#include "flow/player_script.h"

#include <array>

#include "ads/ad_manager.h"
#include "flow/chase_camera_setting.h"
#include "flow/game_play.h"
#include "flow/saved_progress.h"
#include "flow/truck_driver_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

engine::Ref<PlayerScript> PlayerScript::instance;
bool PlayerScript::gfail = false;

void PlayerScript::resetClassValues() {
  instance.reset();
  gfail = false;
}

// Helpers -----------------------------------------------------------------------------------

bool PlayerScript::isTagged(const char* tag) const {
  // Compares with the one object the lookup returns, so a second object carrying the same tag
  // would not count.
  return engine().findWithTag(tag) == &object();
}

bool PlayerScript::shown(const engine::Ref<engine::Object>& object) {
  return object && object->activeInHierarchy();
}

bool PlayerScript::wheelsStandOn(std::span<const engine::Ref<engine::WheelCollider>> wheels,
                                 const char* tag) const {
  // One missing wheel, one wheel in the air or one on another tag makes the answer false; an empty
  // list would give true.
  for (const auto& ref : wheels) {
    engine::WheelCollider* wheel = ref.get();
    engine::WheelHit hit;
    if (!wheel || !wheel->getGroundHit(hit) || !hit.collider ||
        !hit.collider->object().compareTag(tag))
      return false;
  }
  return true;
}

void PlayerScript::setTruckDrag(float drag) const {
  if (engine::Object* truck = engine().findWithTag("Truck"))
    if (auto* body = truck->get<engine::RigidBody>()) body->setDrag(drag);
}

void PlayerScript::play(const engine::AudioClipRef& clip) const {
  if (GamePlay* level = GamePlay::instance.get())
    if (auto* source = level->object().get<engine::AudioSource>()) source->playOneShot(clip, 1.0f);
}

void PlayerScript::setShown(const engine::Ref<engine::Object>& object, bool on) {
  if (engine::Object* o = object.get()) o->setActive(on);
}

void PlayerScript::showScore() const {
  if (engine::Text* t = ScoreText.get()) t->text = std::to_string(SavedProgress::coins(engine()));
}

// Children 0, 1 and 2 of the holder are the loading, unloading and level15 sequences; a missing
// holder or child is skipped.
void PlayerScript::showTimelineChild(size_t index) const {
  if (engine::Object* holder = engine().findWithTag("Timeline"))
    if (engine::Object* child = holder->child(index)) child->setActive(true);
}

void PlayerScript::saveCompletion(int level, bool reward) {
  SavedProgress::recordLevelCompletion(engine(), level, reward ? kCompletionCoins : 0);
  // Kept apart from the stored balance, which also holds earlier coins: three checkpoints and a
  // truck's completion make 3 × 100 + 750 = 1050, shown as "+1050".
  if (reward) coinsEarned += kCompletionCoins;
}

void PlayerScript::payCheckpoint() {
  SavedProgress::addCoins(engine(), kCheckpointCoins);
  coinsEarned += kCheckpointCoins;
}

void PlayerScript::showCompletionFigures() const {
  if (engine::Text* t = CoinsEarnedText.get()) t->text = "+" + std::to_string(coinsEarned);
  if (engine::Text* t = LevelTimeText.get())
    t->text = GamePlay::clockText(GamePlay::levelSeconds());
}

// Start and frame -----------------------------------------------------------------------------

void PlayerScript::onStart() {
  gfail = false;
  CraneStop = false;
  cranestop1 = false;
  checkPoints = engine().findWithTag("check");
  if (GamePlay::loadedLevel.vehicle()) {
    Timeline = engine().findWithTag("Timeline");
    if (engine::Object* holder = Timeline.get()) {
      if (engine::Object* c = holder->child(0)) c->setActive(false);
      if (engine::Object* c = holder->child(1)) c->setActive(false);
    }
  }
  showScore();
  counterchkpoint = 0;
  coinsEarned = 0;
  instance = this;
  LevelCompletebool = false;
}

void PlayerScript::onFrame() {
  GamePlay* level = GamePlay::instance.get();
  if (GamePlay::loadedLevel.vehicle()) {
    if (!isTagged("Truck")) return;
    const std::array<engine::Ref<engine::WheelCollider>, 4> all = {fl, fr, rr, rl};
    // CraneStop is set in the same frame, so a truck resting on the point starts the sequence
    // once; the drag of 15 holds it back until picktimeplay lowers it to 0.01.
    if (!CraneStop && wheelsStandOn(all, "PickupPoint")) {
      engine::log::info("Tag Entered");
      if (level) setShown(level->PlayTimelinePick, true);
      setTruckDrag(kLoadingDrag);
      CraneStop = true;
    }
    // Unloading has its own latch, so it can start while CraneStop still blocks loading.
    if (!cranestop1 && wheelsStandOn(all, "Droppoint")) {
      engine::log::info("Drop Entered");
      cranestop1 = true;
      setTruckDrag(kLoadingDrag);
      if (level) setShown(level->PlayTimelineDrop, true);
    }
  } else if (!CraneStop && isTagged("Player")) {
    const std::array<engine::Ref<engine::WheelCollider>, 3> landing = {fl, fr, rr};
    if (wheelsStandOn(landing, "Finishpoint")) {
      engine::log::info("Finish Entered");
      // Set before the delay: LevelComplete returns without it, and leftArea reads it to leave a
      // finished landing alone during the 1.5 s.
      LevelCompletebool = true;
      invoke("LevelComplete", kCompleteDelay);
      // Ends the polling for the aeroplane; otherwise every frame on the strip would schedule
      // another completion.
      CraneStop = true;
    }
  }
}

// Crane sequences
// ----------------------------------------------------------------------------------

void PlayerScript::picktimeplay() {
  // CraneStop stays set for 5 s more so the truck can drive off the point; cleared now, it would
  // let the next frame start loading again.
  invoke("booluncheck", kReloadBlock);
  GamePlay* controller = GamePlay::instance.get();
  if (const auto& values = GamePlay::loadedLevel.chaseCameraAfterLoading; controller && values)
    if (engine::Object* cam = controller->DrvCam.get())
      if (auto* chase = cam->get<ChaseCameraSetting>()) chase->setChaseValues(*values);
  showTimelineChild(0);
  setTruckDrag(kReleaseDrag);
  if (controller) setShown(controller->PlayTimelinePick, false);
}

void PlayerScript::booluncheck() { CraneStop = false; }

void PlayerScript::droptimeplay() {
  cranestop1 = false;
  showTimelineChild(1);
  setTruckDrag(kReleaseDrag);
  if (GamePlay* controller = GamePlay::instance.get())
    setShown(controller->PlayTimelineDrop, false);
}

void PlayerScript::level15() { showTimelineChild(2); }

// Triggers and collisions ------------------------------------------------------------------------

void PlayerScript::onTriggerEnter(engine::Collider& collider) {
  engine::Object& other = collider.object();
  GamePlay* controller = GamePlay::instance.get();
  if (other.compareTag("Waterfail") && !shown(LevelCompletePanel)) {
    engine::log::info("GameOver");
    if (controller) play(controller->ExplosionClip);
    if (isTagged("Player")) setShown(AeroWatereffect, true);
    failLater(FailCause::Water);
  }
  if (other.compareTag("ck")) {
    if (controller) play(controller->Coinaudiclip);
    // The child is picked by count, not by which checkpoint was touched: the first pass raises the
    // counter to 1 and hides child 0, so the children must stand in driving order.
    ++counterchkpoint;
    if (engine::Object* course = checkPoints.get())
      if (engine::Object* passed = course->child(static_cast<size_t>(counterchkpoint - 1)))
        passed->setActive(false);
    // Paid before showScore, which reads the stored balance.
    payCheckpoint();
    showScore();
  } else {
    engine::log::info("Counter Still ");
  }
  // The goal does not count while the fail panel is up; a missing controller or panel counts as
  // not failed.
  if (other.compareTag("Win") && !(controller && controller->FailPannel &&
                                   controller->FailPannel->object().activeInHierarchy())) {
    if (GamePlay::loadedLevel.vehicle()) setTruckDrag(kGoalDrag);
    LevelCompletebool = true;
    invoke("LevelComplete", kCompleteDelay);
  }
}

void PlayerScript::onCollisionEnter(const engine::Collision& collision) {
  engine::Object& other = collision.object();
  GamePlay* controller = GamePlay::instance.get();
  if (isTagged("Player") && other.compareTag("Failpoint") && !gfail && !shown(LevelCompletePanel)) {
    // Set at once, since one crash can bring several contacts and each would play the explosion
    // and schedule the failure again.
    gfail = true;
    engine::log::info("GameOver");
    if (controller) play(controller->ExplosionClip);
    setShown(AeroExplosioneffect, true);
    failLater(FailCause::Crash);
  }
  if (isTagged("Truck") && other.compareTag("Waterfail") && !gfail && !shown(LevelCompletePanel)) {
    gfail = true;
    engine::log::info("GameOver");
    if (controller) play(controller->ExplosionClip);
    failLater(FailCause::Water);
  }
}

void PlayerScript::leftArea() {
  // Each test covers a different stretch: gfail a crash, failCause also the water trigger, which
  // leaves gfail alone, LevelCompletebool the delay before completion, and the panel the time
  // after LevelComplete has cleared that flag.
  if (gfail || failCause || LevelCompletebool || shown(LevelCompletePanel)) return;
  gfail = true;
  engine::log::info("GameOver");
  engine::log::info("Left the area");
  if (GamePlay* controller = GamePlay::instance.get()) play(controller->ExplosionClip);
  if (isTagged("Player")) setShown(AeroExplosioneffect, true);
  failLater(FailCause::LeftArea);
}

void PlayerScript::failLater(FailCause cause) {
  if (!failCause) failCause = cause;
  invoke("Explossion", kFailDelay);
}

void PlayerScript::Explossion() {
  GamePlay* controller = GamePlay::instance.get();
  if (!controller) return;
  if (failCause)
    controller->GameFailPanel(*failCause);
  else
    controller->GameFailPanel();
}

// Completion
// -----------------------------------------------------------------------------------------

void PlayerScript::DeActSlider() {
  // LevelComplete does nothing without the flag, so it is set here; this way completes at once,
  // with no delay.
  LevelCompletebool = true;
  LevelComplete();
}

void PlayerScript::LevelComplete() {
  // The flag is used up by one call: two goal triggers within 1.5 s schedule two calls, and the
  // second finds it cleared and pays nothing.
  if (!LevelCompletebool) return;
  GamePlay* controller = GamePlay::instance.get();
  if (controller) {
    controller->endPlay();
    play(controller->completeaudiclip);
  }
  const int level = *GamePlay::handOver.level;
  // Only the truck earns the 750 coins; an aeroplane's level is recorded with no reward. The save
  // comes before the two displays, which read the balance and the sum it changes.
  saveCompletion(level, isTagged("Truck"));
  showScore();
  showCompletionFigures();
  LevelCompletebool = false;
  // The level is over: the driver's hands come off the vehicle.
  if (auto* hands = object().get<TruckDriverInput>()) hands->handsOn = false;
  if (GamePlay::loadedLevel.rateUs) {
    if (controller && controller->RateusPanel) controller->RateusPanel->object().setActive(true);
  } else {
    setShown(LevelCompletePanel, true);
  }
  // Nothing in this class starts time again; whoever leaves the panel has to.
  engine().setTimeScale(0.0f);
  if (auto* ads = AdManager::Instance.get()) {
    ads->ShowFB_Banner();
    ads->ShowSequence(1);
  }
}

std::span<const engine::Method> PlayerScript::methods() const {
  // The strings must match those given to invoke. The array is static because the returned span
  // only points at it.
  static constexpr engine::Method list[] = {
      engine::method<&PlayerScript::LevelComplete>("LevelComplete"),
      engine::method<&PlayerScript::Explossion>("Explossion"),
      engine::method<&PlayerScript::booluncheck>("booluncheck"),
      engine::method<&PlayerScript::picktimeplay>("picktimeplay"),
      engine::method<&PlayerScript::droptimeplay>("droptimeplay"),
      engine::method<&PlayerScript::DeActSlider>("DeActSlider"),
      engine::method<&PlayerScript::level15>("level15")};
  return list;
}
