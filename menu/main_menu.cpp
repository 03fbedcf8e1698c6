// The menu controller's start, frame, volume, level start and class-wide values.

#include "menu/main_menu.h"

#include "flow/saved_progress.h"
#include "menu/level_carousel.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/input/back_key.h"

// Holds the menu's class-wide choices and runs its start, its frames and the handover to a level.
// Start publishes the instance, applies the saved volume and control defaults, and opens either
// the main panel or, when levleselect is set, the level panel. A level chosen in the carousel
// arrives at levelselection, which records it and schedules loadLevel, and that starts the loading
// routine for the gameplay scene.
int mainmenu::currentlevel = 0;
float mainmenu::currenttimeoflevel = 0.0f;
int mainmenu::currentTruck = 0;
int mainmenu::Truckcontrolindex = 0;
int mainmenu::planecontrolindex = 1;
bool mainmenu::IsControl = false;
bool mainmenu::levleselect = false;
engine::Ref<mainmenu> mainmenu::instance;

// Statics outlive a menu object, so this puts back the values they are defined with, and the
// carousel's rebuild request too. A static added above needs a line here as well.
void mainmenu::resetClassValues() {
  currentlevel = 0;
  currenttimeoflevel = 0.0f;
  currentTruck = 0;
  Truckcontrolindex = 0;
  planecontrolindex = 1;
  IsControl = false;
  levleselect = false;
  instance.reset();
  LevelCarousel::levelscroll = false;
}

void mainmenu::onStart() {
  instance = this;

  const float volume = SavedProgress::volume(engine());
  engine().use<engine::AudioListener>().setVolume(volume);
  VolumeSlider->setValue(SavedProgress::volume(engine()));

  engine::PrefStore& store = engine::prefs(engine());
  // Runs while kControlset is 0 and then sets it to 1, so later starts leave the stored truck
  // control alone.
  if (store.getInt(SavedProgress::kControlset, SavedProgress::kControlsetDefault) == 0) {
    store.setInt(SavedProgress::kTruckControl, 0);
    store.setInt(SavedProgress::kControlset, 1);
  }

  // A level left while frozen would otherwise keep the menu's scaled time, and what turns by it,
  // at a standstill.
  engine().setTimeScale(1.0f);
  engine::setKeepScreenAwake(engine(), true);

  if (levleselect)
    transition(&mainmenu::mainPanel, &mainmenu::LevelSelectionPanel);
  else
    mainPanel->object().setActive(true);

  bannerOn();
  showroomStart();
  refreshScore();
  loadControlSchemes();
  store.setInt(SavedProgress::truckKey(0), SavedProgress::kTruckOwnedValue);
  // Cleared once used, so the next start opens the main panel unless the flag is set again.
  levleselect = false;
  engine::log::info("Menu scene started");
}

void mainmenu::onFrame() {
  progressStep(engine().clock().deltaTime());
  showroomRefresh();
  // The back key is ignored once a scene load is under way.
  if (engine::input::backKeyDown(engine()) && !sceneLoadingOperation) backKey();
}

void mainmenu::SetVolume(float /*value*/) {
  // Takes the slider's own value instead of the argument, and saves what the listener gets so that
  // onStart can restore it.
  const float v = VolumeSlider->value();
  engine().use<engine::AudioListener>().setVolume(v);
  engine::prefs(engine()).setFloat(SavedProgress::kVolume, v);
}

void mainmenu::levelselection(int level) {
  hide(LevelSelectionPanel);
  currentlevel = level;
  click();
  invoke("loadLevel", kLoadCallDelay);
  bannerOn();
  sequence(0);
  engine::log::info(std::to_string(currentlevel));
}

void mainmenu::loadLevel() { startRoutine(LoadLevelAsync(engine(), kLoadWait, kGameplayScene)); }

engine::Routine mainmenu::crossLoading() {
  co_await engine::WaitSeconds{kCrossLoadingSeconds};
  // The overlay is looked up after the wait, as it may have gone in the meantime.
  if (engine::Object* overlay = Loading.get()) overlay->setActive(false);
}

void mainmenu::refreshScore() { ScoreText->text = std::to_string(SavedProgress::coins(engine())); }

engine::AudioSource* mainmenu::menuSource() const { return object().get<engine::AudioSource>(); }

void mainmenu::click() {
  if (engine::AudioSource* source = menuSource()) source->playOneShot(Buttonaudiclip, 1.0f);
}

// Adio is used here without a test, unlike the source in click, so the scene must set it;
// missingFields names it when absent.
void mainmenu::clickOnAdio() { Adio->playOneShot(Buttonaudiclip, 1.0f); }

std::vector<std::string> mainmenu::missingFields() const {
  std::vector<std::string> missing;
  auto need = [&](bool present, const char* name) {
    if (!present) missing.emplace_back(name);
  };
  need(bool(mainPanel), "mainPanel");
  need(bool(TruckSelectionPanel), "TruckSelectionPanel");
  need(bool(LevelSelectionPanel), "LevelSelectionPanel");
  need(bool(settingPanel), "settingPanel");
  need(bool(quitPanel), "quitPanel");
  need(bool(notEnoughCoinsPanel), "notEnoughCoinsPanel");
  need(bool(ScoreText), "ScoreText");
  need(bool(VolumeSlider), "VolumeSlider");
  need(bool(Adio), "Adio");
  need(Buttonaudiclip != nullptr, "Buttonaudiclip");
  need(menuSource() != nullptr, "the controller's own audio source");
  need(bool(loadingBar), "loadingBar");
  need(bool(LoadingText), "LoadingText");
  need(bool(Loading), "Loading");
  need(bool(playButtonTruck), "playButtonTruck");
  need(bool(BuyButton), "BuyButton");
  need(bool(lockButton1), "lockButton1");
  need(bool(lockButton2), "lockButton2");
  need(bool(Truck1), "Truck1");
  need(bool(Truck2), "Truck2");
  need(bool(Truck3), "Truck3");
  // Trucks is tested first, so an empty reference is reported and not followed.
  need(Trucks && Trucks->childCount() >= kTruckCount, "Trucks (with a child for each truck)");
  need(TruckPrices.size() >= kTruckCount, "TruckPrices (a price for each truck)");
  need(bool(TiltButton), "TiltButton");
  need(bool(SteerButton), "SteerButton");
  need(bool(AccelerometeButton), "AccelerometeButton");
  need(bool(planeAccelbtn), "planeAccelbtn");
  need(bool(planeTiltbtn), "planeTiltbtn");
  return missing;
}

// Pairs methods with their names; "loadLevel" has to match the text that levelselection passes to
// invoke.
std::span<const engine::Method> mainmenu::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&mainmenu::loadLevel>("loadLevel"),
      engine::method<&mainmenu::Activate>("Activate"),
      engine::method<&mainmenu::crossLoading>("crossLoading")};
  return list;
}
