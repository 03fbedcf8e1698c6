// The level controller's creation, level start, start of play, frame step,
// failure, pause, rate-us, links and leaving the level.

#include "flow/game_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "flow/chase_camera_setting.h"
#include "flow/player_script.h"
#include "flow/saved_progress.h"
#include "flow/truck_driver_input.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/device/url.h"

engine::Ref<GamePlay> GamePlay::instance;
float GamePlay::airtime = 0.0f;
bool GamePlay::timebool = true;
bool GamePlay::timeovebool = false;
bool GamePlay::Planethrottle = false;
int GamePlay::controlindex = 1;
int GamePlay::controlaero = 0;

namespace {
// The hand-over values a level has before the scene registration points them at the menu's.
int ownLevel = 0;
int ownTruck = 0;
float ownTimeLeft = 0.0f;
bool ownPlaneJoystick = false;
int ownPlaneScheme = 0;
bool ownOpenOnCarousel = false;
}  // namespace

MenuHandOver GamePlay::handOver = {&ownLevel,         &ownTruck,       &ownTimeLeft,
                                   &ownPlaneJoystick, &ownPlaneScheme, &ownOpenOnCarousel};

void GamePlay::resetClassValues() {
  instance.reset();
  airtime = 0.0f;
  timebool = true;
  timeovebool = false;
  Planethrottle = false;
  controlindex = 1;
  controlaero = 0;
  loadedLevel = {};
}

LevelRules GamePlay::loadedLevel;

// The negated comparison is also true for a value that is not a number, which therefore reads
// 00:00 too. Minutes are not wrapped into hours: 3700 s gives 61:40.
std::string GamePlay::clockText(float seconds) {
  // A countdown that has run out reads 00:00, not a negative time, in the frames until the
  // fail panel stops it (and behind the panel afterwards).
  if (!(seconds > 0.0f)) seconds = 0.0f;
  // For 125.7 s this gives m = 2 and s = floor(125.7 - 120) = 5, shown as 02:05; fractions are cut
  // off.
  const double m = std::floor(seconds / 60.0);
  const double s = std::floor(seconds - 60.0 * m);
  return fmt::format("{:02}:{:02}", static_cast<long long>(m), static_cast<long long>(s));
}

float GamePlay::levelSeconds() {
  // The time used so far: a countdown of 120 with 45 left gives 75. The lower bound covers a time
  // left that exceeds the countdown, for which the difference would be negative.
  if (loadedLevel.vehicle()) return std::max(0.0f, loadedLevel.countdown - *handOver.timeLeft);
  return loadedLevel.aeroplane() ? airtime : 0.0f;
}

// Small helpers ---------------------------------------------------------------------------------

void GamePlay::click() {
  if (engine::AudioSource* source = Adio.get()) source->playOneShot(Buttonaudiclip, 1.0f);
}

// Both overloads skip an unset reference, so callers can pass optional scene objects without
// testing them first.
void GamePlay::show(const engine::Ref<engine::CanvasGroup>& panel, bool on) {
  if (engine::CanvasGroup* g = panel.get()) g->object().setActive(on);
}

void GamePlay::show(const engine::Ref<engine::Object>& object, bool on) {
  if (engine::Object* o = object.get()) o->setActive(on);
}

void GamePlay::bannerOn() {
  if (auto* ads = AdManager::Instance.get()) ads->ShowFB_Banner();
}
void GamePlay::bannerOff() {
  if (auto* ads = AdManager::Instance.get()) ads->HideFB_Banner();
}
void GamePlay::sequence(int sequenceId) {
  if (auto* ads = AdManager::Instance.get()) ads->ShowSequence(sequenceId);
}

void GamePlay::transition(const engine::Ref<engine::CanvasGroup>& from,
                          const engine::Ref<engine::CanvasGroup>& to) {
  _canvasfrom = from;
  _canvasto = to;
  Activate();
}

void GamePlay::Activate() {
  engine::CanvasGroup* to = _canvasto.get();
  engine::CanvasGroup* from = _canvasfrom.get();
  if (!to || !from) {
    engine::log::error("GamePlay: a panel transition needs a source and a target panel");
    return;
  }
  // Both panels are active during the fade, the target starting fully transparent. Only the target
  // is interactable, so a second press on the old panel does not start the transition again.
  to->object().setActive(true);
  to->alpha = 0.0f;
  to->interactable = true;
  from->interactable = false;
  if (!fadePanel) {
    // Without a fader the panels change at once.
    to->alpha = 1.0f;
    from->object().setActive(false);
    return;
  }
  // The callback may run after this controller has gone, so it captures a Ref and tests it instead
  // of using the bare pointer. The source stays active until then, as it has to be visible while
  // fading.
  startRoutine(fadePanel(*from, false, kFadeSpeed, [self = engine::Ref<GamePlay>(this)] {
    if (!self) return;
    if (engine::CanvasGroup* source = self->_canvasfrom.get()) source->object().setActive(false);
  }));
  startRoutine(fadePanel(*to, true, kFadeSpeed, nullptr));
}

// Creation and level start ----------------------------------------------------------------

void GamePlay::onCreate() {
  *handOver.planeJoystick = SavedProgress::planeControl(engine()) == 0;
  show(AeroAccel, *handOver.planeJoystick);
  show(AeroTilt, !*handOver.planeJoystick);
  // The models sit two levels down: child 0 is the rig, and its child at the truck index is
  // switched on. Its siblings are not hidden here, so the scene has to keep them inactive.
  if (engine::Object* players = Aeroplayers.get())
    if (engine::Object* rig = players->child(0))
      if (engine::Object* model = rig->child(static_cast<size_t>(*handOver.truck)))
        model->setActive(true);
  engine::setKeepScreenAwake(engine(), true);
}

void GamePlay::onStart() {
  const int level = *handOver.level;
  // The statics outlive a scene change, so each level start sets them again. Without this, a
  // countdown that ran out earlier would leave timebool false and the next one could not fail the
  // level.
  airtime = 0.0f;
  timebool = true;
  CamBoolean = false;
  timeovebool = false;
  Planethrottle = false;
  invoke("Delay", 0.0f);
  instance = this;
  controlaero = 0;

  // Levels count from 1 and children from 0, so level 3 shows child 2; the aeroplane's start
  // position below uses the same offset.
  LevelsParent = LevelsLevel ? LevelsLevel->child(static_cast<size_t>(level - 1)) : nullptr;
  show(LevelsParent, true);
  // The countdown lives in the hand-over and not in this object, so it is filled up again at each
  // start instead of going on from the last attempt.
  if (loadedLevel.vehicle()) *handOver.timeLeft = loadedLevel.countdown;

  if (loadedLevel.truckRig) showChosenTruck();

  // Every vehicle level drives under the chase camera, whether it has a truck rig or brings
  // a vehicle of its own.
  if (loadedLevel.vehicle()) CamBoolean = true;
  show(DrvCam, CamBoolean);
  show(Aircam, !CamBoolean);

  if (loadedLevel.aeroplane()) {
    if (engine::Object* parent = engine().findWithTag("Playerparent"))
      if (engine::Object* plane = parent->child(0)) {
        plane->setActive(true);
        CamBoolean = false;
        if (engine::Object* start =
                Aeropositions ? Aeropositions->child(static_cast<size_t>(level - 1)) : nullptr) {
          plane->transform().setPosition(start->transform().position());
          plane->transform().setRotation(start->transform().rotation());
        }
      }
  }
  writeChaseCamera();
}

void GamePlay::showChosenTruck() {
  DummyAeroplane = engine().findWithTag("Dummy");
  if (engine::Object* rig = DummyAeroplane.get())
    if (engine::Object* truck = rig->child(static_cast<size_t>(*handOver.truck)))
      truck->setActive(true);
}

void GamePlay::writeChaseCamera() {
  if (!loadedLevel.chaseCamera) return;
  engine::Object* cam = DrvCam.get();
  if (auto* chase = cam ? cam->get<ChaseCameraSetting>() : nullptr)
    chase->setChaseValues(*loadedLevel.chaseCamera);
}

void GamePlay::Delay() {
  show(StartPanel, true);
  bannerOn();
}

// Start of play ---------------------------------------------------------------------------------

void GamePlay::StartOK() {
  click();
  playBegun_ = true;
  engine().setTimeScale(1.0f);
  // The transition handles just the start panel and its target, so the panel of the other kind of
  // level is hidden separately.
  if (CamBoolean) {
    show(AirUI, false);
    transition(StartPanel, VehicleUI);
  } else {
    show(VehicleUI, false);
    transition(StartPanel, AirUI);
  }
  if (loadedLevel.startOfPlay == LevelRules::StartOfPlay::TruckScheme) {
    applySavedTruckScheme();
    if (loadedLevel.closingSequence) {
      // DummyAeroplane is what showChosenTruck last found under its tag; if there is none, the
      // animator is skipped but level15 is still called.
      if (engine::Object* rig = DummyAeroplane.get())
        if (auto* animator = rig->get<engine::Animator>()) animator->setEnabled(true);
      if (PlayerScript* rules = PlayerScript::instance.get()) rules->level15();
    }
  } else {
    enableAeroplaneInput();
  }
  // Input is let through after the steering scheme is in place, so driving does not start under
  // the previous one.
  setVehicleHands(true);
  bannerOff();
}

void GamePlay::applySavedTruckScheme() { applyTruckScheme(SavedProgress::truckControl(engine())); }

// At most one of the two steering flags is true after a known scheme: 0 sets the wheel, 2 the tilt
// and 1 neither. They are static, so the choice is not tied to one vehicle.
void GamePlay::applyTruckScheme(int scheme) {
  switch (scheme) {
    case 0:
      controlindex = 0;
      TruckDriverInput::steerByWheel = true;
      TruckDriverInput::steerByTilt = false;
      break;
    case 1:
      controlindex = 1;
      TruckDriverInput::steerByWheel = false;
      TruckDriverInput::steerByTilt = false;
      break;
    case 2:
      controlindex = 2;
      TruckDriverInput::steerByTilt = true;
      TruckDriverInput::steerByWheel = false;
      break;
    default: break;  // another saved value leaves the scheme as it is
  }
}

void GamePlay::setVehicleHands(bool on) {
  // Driving counts from start of play to the end of the level: the player's (or a bot's)
  // input reaches the vehicle of a vehicle level only in between.
  if (!loadedLevel.vehicle()) return;
  if (engine::Object* vehicle = engine().findWithTag("Truck"))
    if (auto* hands = vehicle->get<TruckDriverInput>()) hands->handsOn = on;
}

// Failure and both ways to the menu come through here. A repeated call sets the same values again,
// so a second failure report changes nothing more.
void GamePlay::endPlay() {
  playEnded_ = true;
  setVehicleHands(false);
}

void GamePlay::enableAeroplaneInput() {
  if (engine::Component* input = aeroplaneInput.get()) input->setEnabled(true);
}

// Every frame ---------------------------------------------------------------------------------

void GamePlay::onFrame() {
  const float dt = engine().clock().deltaTime();
  if (loadedLevel.aeroplane()) {
    if (engine::Text* t = AerotimeText.get()) t->text = clockText(airtime);
    airtime += dt;
  }
  if (loadedLevel.vehicle()) countdown(dt);
  if (loadedLevel.aeroplane() && Planethrottle && HandTilt && HandTilt->activeInHierarchy())
    HandTilt->setActive(false);
  // Looks for the rig again in each frame until one is held and active, so a rig that appears only
  // after onStart still gets its truck shown.
  if (loadedLevel.closingSequence && !(DummyAeroplane && DummyAeroplane->activeSelf()))
    showChosenTruck();
  if (sceneLoadingOperation) progressStep(dt);
}

void GamePlay::countdown(float dt) {
  if (engine::Text* t = timeText.get()) t->text = clockText(*handOver.timeLeft);
  // Time runs only while the vehicle panel is active, so the start panel costs the player nothing.
  // Activate switches that panel on before fading it in, so counting begins with the fade.
  if (VehicleUI && VehicleUI->object().activeSelf())
    *handOver.timeLeft -= dt;
  else
    engine::log::info("game play is not active");
  if (*handOver.timeLeft > 0.0f) return;
  engine::log::info(std::string("time boool ki value =  ") + (timebool ? "True" : "False"));
  // The time left stays at or below 0 after running out, so this point is reached again in later
  // frames; timebool lets the failure through once per level start.
  if (timebool) {
    timebool = false;
    engine::log::info(std::string(timeovebool ? "True" : "False") + "time is waqt");
    GameFailPanel(FailCause::TimeOver);
    engine::log::info("time over");
  }
  engine::log::info("Game over ");
}

// Failure and pause -----------------------------------------------------------------------------

void GamePlay::GameFailPanel() {
  endPlay();
  if (engine::AudioSource* source = Adio.get()) source->playOneShot(failaudiclip, 1.0f);
  engine::log::info("levle fail");
  show(FailPannel, true);
  engine().setTimeScale(0.0f);
  bannerOn();
  sequence(0);
}

void GamePlay::GameFailPanel(FailCause cause) {
  // Read before GameFailPanel shows the panel, so the first cause reported keeps its text: after a
  // fall into the water, a countdown running out leaves the water line in place.
  const bool alreadyShown = FailPannel && FailPannel->object().activeSelf();
  if (engine::Text* line = FailCauseText.get(); line && !alreadyShown)
    line->text = failCauseTexts[failCauseIndex(cause)];
  GameFailPanel();
}

void GamePlay::GamePauseButton() {
  click();
  engine::log::info("pause button");
  show(PausePannel, true);
  engine().setTimeScale(0.0f);
  bannerOn();
  sequence(2);
}

void GamePlay::resumeButton() {
  click();
  engine::log::info("resumme button");
  show(PausePannel, false);
  engine().setTimeScale(1.0f);
  bannerOff();
}

// Rate-us panel and links -------------------------------------------------------------------------

void GamePlay::YesButton() {
  click();
  engine::log::info("RateButton Pressed");
  // Either answer leads on to the level-complete panel. It belongs to the mission rules, so
  // without them the rate panel merely closes.
  if (PlayerScript* rules = PlayerScript::instance.get()) show(rules->LevelCompletePanel, true);
  show(RateusPanel, false);
  engine::openURL(engine(), RateUsLink);
}

void GamePlay::NOButton() {
  click();
  if (PlayerScript* rules = PlayerScript::instance.get()) show(rules->LevelCompletePanel, true);
  show(RateusPanel, false);
}

void GamePlay::Ad1() {
  click();
  engine::openURL(engine(), PromoLink1);
}

void GamePlay::Ad2() {
  click();
  engine::openURL(engine(), PromoLink2);
}

// Leaving the level -------------------------------------------------------------------------------

void GamePlay::Restart() {
  if (loadedLevel.aeroplane())
    if (engine::Object* parent = engine().findWithTag("Playerparent"))
      if (engine::Object* plane = parent->child(0)) plane->setActive(false);
  click();
  if (loadedLevel.vehicle()) *handOver.timeLeft = loadedLevel.countdown;
  // A load outside a frame replaces the scene at once, this controller with it: nothing of
  // this object may be touched after it.
  engine::Engine& e = engine();
  e.loadScene(kGameplayScene);
  // A restart from the fail or pause panel arrives with the time scale at 0. The engine reference
  // was taken before the load, so this call does not go through the controller.
  e.setTimeScale(1.0f);
}

void GamePlay::MainMenu() {
  click();
  endPlay();  // the level is being left: nothing of play resumes with the time scale
  // Has to come with the delayed call below, which counts scaled time: at the 0 left by the pause
  // or fail panel its delay would not run out.
  engine().setTimeScale(1.0f);
  invoke("loadLevel", kLoadCallDelay);
}

void GamePlay::NextButton() {
  click();
  *handOver.openOnCarousel = true;
  endPlay();
  engine().setTimeScale(1.0f);
  invoke("loadLevel", kLoadCallDelay);
}

void GamePlay::loadLevel() {
  show(LoadingScreenPanel, true);
  startRoutine(LoadLevelAsync(engine(), kLoadWait, kMenuScene));
}

// Scene checks ------------------------------------------------------------------------------------

std::vector<std::string> GamePlay::missingFields() const {
  // Level 7 needs seven children, matching the child(level - 1) lookups in onStart; with no level
  // loaded at least one is still asked for.
  const size_t levelSlots = static_cast<size_t>(std::max(loadedLevel.number, 1));
  std::vector<std::string> missing;
  auto need = [&](bool present, const char* name) {
    if (!present) missing.emplace_back(name);
  };
  need(LevelsLevel && LevelsLevel->childCount() >= levelSlots,
       "LevelsLevel (with a child for each level)");
  need(Aeroplayers && Aeroplayers->child(0), "Aeroplayers (with the player rig as child 0)");
  need(Aeropositions && Aeropositions->childCount() >= levelSlots,
       "Aeropositions (with a child for each level)");
  need(bool(StartPanel), "StartPanel");
  need(bool(VehicleUI), "VehicleUI");
  need(bool(AirUI), "AirUI");
  need(bool(timeText), "timeText");
  need(bool(AerotimeText), "AerotimeText");
  need(bool(FailPannel), "FailPannel");
  need(bool(PausePannel), "PausePannel");
  need(bool(RateusPanel), "RateusPanel");
  need(bool(LoadingScreenPanel), "LoadingScreenPanel");
  need(bool(loadingBar), "loadingBar");
  need(bool(LoadingText), "LoadingText");
  need(Aircam && Aircam->childCount() >= 3, "Aircam (with three camera views)");
  // The camera object must carry a component with the interface that writeChaseCamera looks up, or
  // the level's distances go nowhere.
  need(DrvCam && DrvCam->get<ChaseCameraSetting>(), "DrvCam (with the chase camera)");
  need(bool(HandTilt), "HandTilt");
  need(bool(Adio), "Adio");
  need(object().get<engine::AudioSource>() != nullptr, "the controller's own audio source");
  need(Buttonaudiclip != nullptr, "Buttonaudiclip");
  need(failaudiclip != nullptr, "failaudiclip");
  need(completeaudiclip != nullptr, "completeaudiclip");
  need(Coinaudiclip != nullptr, "Coinaudiclip");
  need(ExplosionClip != nullptr, "ExplosionClip");
  need(bool(controlPanelTruck), "controlPanelTruck");
  need(bool(controlPanelAeroplane), "controlPanelAeroplane");
  need(bool(TruckcntrlButton), "TruckcntrlButton");
  need(bool(AerocntrlButton), "AerocntrlButton");
  need(bool(TiltButton), "TiltButton");
  need(bool(SteerButton), "SteerButton");
  need(bool(AccelerometeButton), "AccelerometeButton");
  need(bool(AeroAccel), "AeroAccel");
  need(bool(AeroTilt), "AeroTilt");
  need(bool(planeAccelbtn), "planeAccelbtn");
  need(bool(planeTiltbtn), "planeTiltbtn");
  // Activate can do without a fader by switching panels at once, but its absence is still reported
  // here.
  need(fadePanel != nullptr, "fadePanel");
  need(schemeMarking != nullptr, "schemeMarking");
  need(bool(aeroplaneInput), "aeroplaneInput");
  // The two timeline fields are asked for only in levels with a vehicle; other levels may leave
  // them unset.
  if (loadedLevel.vehicle()) {
    need(bool(PlayTimelinePick), "PlayTimelinePick");
    need(bool(PlayTimelineDrop), "PlayTimelineDrop");
  }
  return missing;
}

// The names given to invoke in this file have to appear here: Delay from onStart, loadLevel from
// MainMenu and NextButton. Activate is listed too, although transition calls it directly.
std::span<const engine::Method> GamePlay::methods() const {
  static constexpr engine::Method list[] = {engine::method<&GamePlay::Delay>("Delay"),
                                            engine::method<&GamePlay::loadLevel>("loadLevel"),
                                            engine::method<&GamePlay::Activate>("Activate")};
  return list;
}
