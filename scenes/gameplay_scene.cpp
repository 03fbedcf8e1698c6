// Scene 2: the gameplay scene. The level controller with its audio sources and clips; the
// canvas with the start panel (a typed mission text per level), both heads-up displays, the
// fail, pause, rate-us, completion and loading panels and the two in-level control panels;
// the chase camera `DrvCam` and the aeroplane camera rig `Aircam` with three views; the
// aeroplane rig under "Playerparent" and the player rig `Aeroplayers`; the 15 level slots
// under `LevelsLevel`, of which the chosen level's is filled from its level file; the start
// points under `Aeropositions`; the sun and the sky.
//
// The layout is on the 1920 x 1080 reference screen, origin lower left. Buttons are named
// after the controller field that holds them, else after the handler they call.
//
// A level file that is missing or broken is reported in one error line; the level does not
// start and the game goes back to the menu. A required reference left unset by this builder
// stops the build with an error naming it.

#include <stdexcept>
#include <string>

#include "cameras/camera_main.h"
#include "flight/fuel_progress_bar_rect.h"
#include "flight/fuelslider.h"
#include "flight/game_progress_tracker.h"
#include "flight/sfx_controller.h"
#include "flow/game_play.h"
#include "menu/main_menu.h"
#include "menu/menu_scene_data.h"
#include "menu/typer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/joystick_input.h"
#include "platform/input/tilt_input.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/aeroplane_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/level_builder.h"
#include "scenes/level_file.h"

namespace scenes {
namespace {

using engine::Button;
using engine::Object;
using engine::Ref;

constexpr float kScreenW = 1920.0f;
constexpr float kScreenH = 1080.0f;
constexpr int kLevels = 15;

struct Rect {
  float x, y, w, h;
};

class GameplayBuilder {
 public:
  GameplayBuilder(engine::Engine& e, const LevelData& level, StoreLinks links, std::string clickClip, float clickSeconds)
      : e_(e), level_(level), links_(std::move(links)), clickClip_(std::move(clickClip)), clickSeconds_(clickSeconds) {}

  void build() {
    controller();
    canvas();
    cameras();
    // The level's content before the aeroplane: contact reports run in the order the
    // colliders were made, so a ring or pickup hears the aeroplane pass before the mission
    // rules (on the aeroplane) hide the ring that was passed.
    levels();
    players();
    surroundings();
    check();
  }

 private:
  // Helpers ---------------------------------------------------------------------------------
  Object& make(const std::string& name, Object* parent, bool shown = true) {
    Object& o = e_.createObject(name, parent);
    if (!shown) o.setActive(false);
    return o;
  }
  Object& ui(const std::string& name, Object& parent, Rect r, bool shown = true) {
    Object& o = make(name, &parent, shown);
    o.add<engine::RectTransform>(r.x, r.y, r.w, r.h);
    return o;
  }
  engine::CanvasGroup& panel(const std::string& name, Object& parent, Rect r = {0, 0, kScreenW, kScreenH}) {
    Object& o = ui(name, parent, r, false);
    o.add<engine::Image>().sprite = "panel";
    return o.add<engine::CanvasGroup>();
  }
  engine::Text& label(const std::string& name, Object& parent, Rect r, std::string text) {
    return ui(name, parent, r).add<engine::Text>(std::move(text));
  }
  template <class F>
  Button& button(const std::string& name, Object& parent, Rect r, const std::string& caption, F handler) {
    Object& o = ui(name, parent, r);
    o.add<engine::Image>().sprite = "button";
    o.add<engine::Text>(caption);
    Button& b = o.add<Button>();
    b.addClickHandler([level = Ref<GamePlay>(gp_), handler] {
      if (level) handler(*level);
    });
    return b;
  }
  Button& handlerButton(const std::string& name, Object& parent, Rect r, const std::string& caption,
                        void (GamePlay::*handler)()) {
    return button(name, parent, r, caption, [handler](GamePlay& g) { (g.*handler)(); });
  }
  Button& schemeButton(const std::string& name, Object& parent, Rect r, const std::string& caption,
                       void (GamePlay::*handler)()) {
    Button& b = handlerButton(name, parent, r, caption, handler);
    Object& marker = ui("Marker", b.object(), {r.x + r.w - 60, r.y + r.h - 60, 48, 48}, false);
    marker.add<engine::Image>().sprite = "tick";
    b.marker = &marker;
    return b;
  }
  static engine::AudioClipRef clip(const char* name, float seconds) { return engine::makeAudioClip(name, seconds); }

  // The controller ---------------------------------------------------------------------------
  void controller() {
    Object& o = make("GamePlay", nullptr);
    gp_ = &o.add<GamePlay>();
    o.add<engine::AudioSource>();  // the mission rules' sounds
    gp_->Adio = &make("Adio", &o).add<engine::AudioSource>();
    gp_->Buttonaudiclip = clip(clickClip_.c_str(), clickSeconds_);
    gp_->failaudiclip = clip("level_fail", 1.6f);
    gp_->completeaudiclip = clip("level_complete", 2.2f);
    gp_->Coinaudiclip = clip("coin", 0.5f);
    gp_->ExplosionClip = clip("explosion", 1.8f);
    gp_->_defaultcolor = {1.0f, 1.0f, 1.0f, 0.25f};
    gp_->_color = {1.0f, 0.55f, 0.05f, 1.0f};
    flightSounds(o);
    gp_->RateUsLink = links_.RateUsLink;
    gp_->PromoLink1 = links_.PromoLink1;
    gp_->PromoLink2 = links_.PromoLink2;
  }

  /// The flight stage's effects (low fuel, empty tank) and the level's music, looping.
  void flightSounds(Object& controller) {
    Object& sfx = make("FlightEffects", &controller);
    auto& effects = sfx.add<Skylane::SfxController>();
    effects.audioSource = &sfx.add<engine::AudioSource>();
    effects.lowFuelSound = engine::loadClip("fuel_low");
    effects.levelFailSound = engine::loadClip("fuel_empty");
    effects.userRevivedSound = engine::loadClip("revive");
    auto& music = make("LevelMusic", &controller).add<engine::AudioSource>(engine::loadClip("flight_music"));
    music.loop = true;
    music.playOnAwake = true;
    music.setVolume(0.5f);
  }

  // The canvas ---------------------------------------------------------------------------------
  void canvas() {
    Object& canvas = make("Canvas", nullptr);
    vehicleHud(canvas);
    airHud(canvas);
    startPanel(canvas);
    failPanel(canvas);
    pausePanel(canvas);
    rateUsPanel(canvas);
    completePanel(canvas);
    truckControlPanel(canvas);
    aeroplaneControlPanel(canvas);
    loadingScreen(canvas);
  }

  void vehicleHud(Object& canvas) {
    engine::CanvasGroup& g = panel("VehicleUI", canvas);
    g.object().get<engine::Image>()->sprite.clear();  // a HUD has no backdrop
    gp_->VehicleUI = &g;
    Object& p = g.object();
    Object& clock = ui("TimeBox", p, {810, 975, 300, 90});
    clock.add<engine::Image>().sprite = "clock";
    gp_->timeText = &label("timeText", clock, {840, 982, 240, 75}, "00:00");
    Object& coins = ui("CoinBar", p, {1500, 975, 390, 90});
    coins.add<engine::Image>().sprite = "coin";
    scoreText_ = &label("ScoreText", coins, {1590, 982, 285, 75}, "0");
    handlerButton("GamePauseButton", p, {30, 960, 120, 90}, "II", &GamePlay::GamePauseButton);
    gp_->TruckcntrlButton =
        &handlerButton("TruckcntrlButton", p, {180, 960, 180, 90}, "Controls", &GamePlay::TruckcontrolButton).object();
  }

  void airHud(Object& canvas) {
    engine::CanvasGroup& g = panel("AirUI", canvas);
    g.object().get<engine::Image>()->sprite.clear();
    gp_->AirUI = &g;
    Object& p = g.object();
    Object& clock = ui("AeroTimeBox", p, {810, 975, 300, 90});
    clock.add<engine::Image>().sprite = "clock";
    gp_->AerotimeText = &label("AerotimeText", clock, {840, 982, 240, 75}, "00:00");
    handlerButton("GamePauseButton", p, {30, 960, 120, 90}, "II", &GamePlay::GamePauseButton);
    gp_->AerocntrlButton =
        &handlerButton("AerocntrlButton", p, {180, 960, 180, 90}, "Controls", &GamePlay::planeControl).object();
    button("Aerocam", p, {390, 960, 180, 90}, "Camera", [](GamePlay& level) { level.buttonsArgs("Aerocam"); });
    flightReadouts(p);
    // Steering sets: an on-screen joystick, or the device's tilt. Both write the roll and
    // pitch axes of the aeroplane's input; the throttle comes from the bar.
    Object& accel = ui("AeroAccel", p, {60, 60, 360, 360});
    Object& pad = ui("JoystickPad", accel, {60, 60, 360, 360});
    pad.add<engine::Image>().sprite = "joystick_pad";
    Object& stick = ui("Joystick", pad, {60, 60, 360, 360});
    stick.add<engine::Image>().sprite = "joystick";
    auto& joystick = stick.add<engine::JoystickInput>();
    joystick.range = 150;
    joystick.horizontalAxis = "Mouse X";
    joystick.verticalAxis = "Mouse Y";
    gp_->AeroAccel = &accel;
    Object& tilt = make("AeroTilt", &p);
    auto& roll = make("TiltRoll", &tilt).add<engine::TiltInput>();
    roll.axis = "Mouse X";
    roll.source = engine::TiltInput::Source::X;
    auto& pitch = make("TiltPitch", &tilt).add<engine::TiltInput>();
    pitch.axis = "Mouse Y";
    pitch.source = engine::TiltInput::Source::Y;
    gp_->AeroTilt = &tilt;
    Object& hint = ui("HandTilt", p, {1380, 300, 420, 300});
    hint.add<engine::Image>().sprite = "hand_tilt";
    label("HandTiltText", hint, {1380, 300, 420, 80}, "Push the throttle up to take off");
    gp_->HandTilt = &hint;
  }

  /// Speed and altitude, the throttle bar, the fuel bar with its filling gauge, and the
  /// pickup counter (hidden until the first pickup).
  void flightReadouts(Object& p) {
    Object& gauges = ui("FlightGauges", p, {1500, 840, 390, 120});
    hud_.speed = &label("Speed", gauges, {1500, 900, 390, 60}, "0.00");
    hud_.altitude = &label("altitude", gauges, {1500, 840, 390, 60}, "0.00");
    Object& bar = ui("ThrottleBar", p, {1740, 120, 120, 560});
    bar.add<engine::Image>().sprite = "throttle_bar";
    auto& throttle = bar.add<engine::Scrollbar>();
    throttle.direction = engine::Scrollbar::Direction::BottomToTop;
    throttle.setSize(0.15f);
    hud_.throttle = &throttle;
    label("ThrottleLabel", bar, {1740, 690, 120, 50}, "Throttle");

    Object& fuel = ui("FuelBar", p, {660, 60, 600, 50});
    fuel.add<engine::CanvasGroup>().alpha = 0;
    auto& slider = fuel.add<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider.interactable = false;
    engine::Image& low = ui("BarFuelLow", fuel, {660, 60, 600, 50}).add<engine::Image>();
    low.sprite = "fuel_bar";
    low.color = {0.95f, 0.25f, 0.15f, 1};
    Object& fullObject = ui("BarFuelFull", fuel, {660, 60, 600, 50});
    engine::Image& full = fullObject.add<engine::Image>();
    full.sprite = "fuel_bar";
    slider.fillRect = fullObject.get<engine::RectTransform>();
    auto& gauge = fuel.add<Skylane::FuelProgressBarRect>();
    gauge.barFuelFull = &full;
    gauge.barFuelLow = &low;
    slider.addValueChangedHandler([g = Ref<Skylane::FuelProgressBarRect>(&gauge)](float) {
      if (g) g->HandleSliderValueChanged();
    });
    // The nozzle beside the bar fills while the tank is topped up at the start.
    Object& nozzle = ui("FuelNozzle", p, {580, 50, 70, 70});
    nozzle.add<engine::Image>().sprite = "fuel_nozzle";
    Object& fill = ui("FuelNozzleFill", nozzle, {580, 50, 70, 70});
    fill.add<engine::Image>().sprite = "fuel_nozzle_fill";
    fill.get<engine::Image>()->setFillAmount(0.0f);
    nozzle.add<Fuelslider>().FuelSliderCanvas = &fill;

    Object& counter = ui("PickupCounter", p, {1500, 740, 390, 80});
    engine::Image& icon = ui("PickupIcon", counter, {1500, 740, 80, 80}).add<engine::Image>();
    icon.sprite = "pickup_icon";
    icon.setEnabled(false);
    label("PickupsCurrent", counter, {1590, 750, 110, 60}, "0").setEnabled(false);
    label("PickupsOf", counter, {1700, 750, 40, 60}, "/");
    label("PickupsTotal", counter, {1740, 750, 110, 60}, "0").setEnabled(false);
    counter.add<Skylane::GameProgressTracker>();
  }

  void startPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("StartPanel", canvas, {360, 180, 1200, 720});
    gp_->StartPanel = &g;
    Object& p = g.object();
    label("LevelTitle", p, {460, 780, 1000, 80}, "Level " + std::to_string(level_.level) + ": " + level_.title);
    auto& typer = ui("MissionText", p, {460, 360, 1000, 380}).add<Typer>();
    typer.TypingText = &typer.object().add<engine::Text>();
    typer.typingspeed = 2.0f;
    typer.leveltext.assign(kLevels, "");
    typer.leveltext[static_cast<size_t>(level_.level - 1)] = level_.mission;
    handlerButton("StartOK", p, {810, 210, 300, 120}, "OK", &GamePlay::StartOK);
  }

  void failPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("FailPannel", canvas, {460, 240, 1000, 600});
    gp_->FailPannel = &g;
    Object& p = g.object();
    label("FailTitle", p, {560, 690, 800, 90}, "Level failed");
    handlerButton("Restart", p, {560, 330, 360, 120}, "Try again", &GamePlay::Restart);
    handlerButton("MainMenu", p, {1000, 330, 360, 120}, "Menu", &GamePlay::MainMenu);
  }

  void pausePanel(Object& canvas) {
    engine::CanvasGroup& g = panel("PausePannel", canvas, {460, 240, 1000, 600});
    gp_->PausePannel = &g;
    Object& p = g.object();
    label("PauseTitle", p, {560, 690, 800, 90}, "Paused");
    handlerButton("resumeButton", p, {760, 510, 400, 120}, "Resume", &GamePlay::resumeButton);
    handlerButton("Restart", p, {560, 330, 360, 120}, "Restart", &GamePlay::Restart);
    handlerButton("MainMenu", p, {1000, 330, 360, 120}, "Menu", &GamePlay::MainMenu);
  }

  void rateUsPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("RateusPanel", canvas, {460, 240, 1000, 600});
    gp_->RateusPanel = &g;
    Object& p = g.object();
    label("RateQuestion", p, {560, 630, 800, 150}, "Enjoying Skyhaul? Rate us in the store!");
    handlerButton("YesButton", p, {560, 330, 360, 120}, "Rate now", &GamePlay::YesButton);
    handlerButton("NOButton", p, {1000, 330, 360, 120}, "Later", &GamePlay::NOButton);
  }

  void completePanel(Object& canvas) {
    Object& p = ui("LevelCompletePanel", canvas, {460, 240, 1000, 600}, false);
    p.add<engine::Image>().sprite = "panel";
    p.add<engine::CanvasGroup>();
    completePanel_ = &p;
    label("CompleteTitle", p, {560, 690, 800, 90}, "Level complete!");
    handlerButton("NextButton", p, {760, 510, 400, 120}, "Next level", &GamePlay::NextButton);
    handlerButton("Restart", p, {560, 330, 360, 120}, "Replay", &GamePlay::Restart);
    handlerButton("MainMenu", p, {1000, 330, 360, 120}, "Menu", &GamePlay::MainMenu);
    handlerButton("Ad1", p, {560, 260, 360, 60}, "Try Drift", &GamePlay::Ad1);
    handlerButton("Ad2", p, {1000, 260, 360, 60}, "Try Bus game", &GamePlay::Ad2);
    // Effects of an aeroplane crash and splash, shown by the mission rules.
    explosion_ = &ui("AeroExplosioneffect", canvas, {0, 0, kScreenW, kScreenH}, false);
    explosion_->add<engine::Image>().sprite = "explosion";
    splash_ = &ui("AeroWatereffect", canvas, {0, 0, kScreenW, kScreenH}, false);
    splash_->add<engine::Image>().sprite = "splash";
  }

  void truckControlPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("controlPanelTruck", canvas, {360, 240, 1200, 600});
    gp_->controlPanelTruck = &g;
    Object& p = g.object();
    label("TruckControlsTitle", p, {460, 700, 1000, 80}, "Truck controls");
    gp_->SteerButton = &schemeButton("SteerButton", p, {460, 420, 300, 200}, "Wheel", &GamePlay::Steer);
    gp_->AccelerometeButton =
        &schemeButton("AccelerometeButton", p, {810, 420, 300, 200}, "Buttons", &GamePlay::Accelerometer);
    gp_->TiltButton = &schemeButton("TiltButton", p, {1160, 420, 300, 200}, "Tilt", &GamePlay::tilt);
    handlerButton("controlOk", p, {810, 270, 300, 110}, "OK", &GamePlay::controlOk);
  }

  void aeroplaneControlPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("controlPanelAeroplane", canvas, {360, 240, 1200, 600});
    gp_->controlPanelAeroplane = &g;
    Object& p = g.object();
    label("PlaneControlsTitle", p, {460, 700, 1000, 80}, "Aeroplane controls");
    gp_->planeAccelbtn = &schemeButton("planeAccelbtn", p, {560, 420, 340, 200}, "Joystick", &GamePlay::AeroAccell);
    gp_->planeTiltbtn = &schemeButton("planeTiltbtn", p, {1020, 420, 340, 200}, "Tilt", &GamePlay::AeroTiltfc);
    handlerButton("controlPlaneOk", p, {810, 270, 300, 110}, "OK", &GamePlay::controlPlaneOk);
  }

  void loadingScreen(Object& canvas) {
    engine::CanvasGroup& g = panel("LoadingScreenPanel", canvas);
    g.object().get<engine::Image>()->sprite = "loading_screen";
    gp_->LoadingScreenPanel = &g;
    engine::Image& bar = ui("loadingBar", g.object(), {360, 150, 1200, 45}).add<engine::Image>();
    bar.sprite = "loading_bar";
    bar.setFillAmount(0.0f);
    gp_->loadingBar = &bar;
    gp_->LoadingText = &label("LoadingText", g.object(), {900, 210, 120, 60}, "0%");
  }

  // Cameras and players ---------------------------------------------------------------------------
  void cameras() {
    Object& drv = make("DrvCam", nullptr, false);
    drv.add<engine::Camera>().depth = 1;
    drv.add<CameraMain>();
    gp_->DrvCam = &drv;
  }

  void players() {
    VehicleWiring w = wiring();
    Object& playerParent = buildAeroplaneRig(e_, w, hud_);
    Object& plane = *playerParent.child(0);
    // The aeroplane's three camera views ride with it: behind, in the cockpit, beside.
    Object& air = make("Aircam", &plane, false);
    const engine::Vec3 views[] = {{0, 4.5f, -14}, {0, 1.9f, 0.6f}, {12, 3, -2}};
    const engine::Vec3 angles[] = {{10, 0, 0}, {5, 0, 0}, {8, -80, 0}};
    const char* names[] = {"AirCamBehind", "AirCamCockpit", "AirCamSide"};
    for (int k = 0; k < 3; ++k) {
      Object& view = make(names[k], &air, k == 0);
      view.transform().setLocalPosition(views[k]);
      view.transform().setLocalEulerAngles(angles[k]);
      view.add<engine::Camera>().depth = 1;
    }
    gp_->Aircam = &air;
    // The player rig is the aeroplane's parent: its child 0, the aeroplane, carries the
    // input component and one livery per showroom truck.
    gp_->Aeroplayers = &playerParent;
  }

  VehicleWiring wiring() const { return {completePanel_, scoreText_, explosion_, splash_}; }

  // Levels --------------------------------------------------------------------------------------
  void levels() {
    Object& all = make("LevelsLevel", nullptr);
    gp_->LevelsLevel = &all;
    Object& starts = make("Aeropositions", nullptr);
    gp_->Aeropositions = &starts;
    for (int k = 1; k <= kLevels; ++k) {
      Object& slot = make("Level" + std::to_string(k), &all, false);
      Object& start = make("AeroStart" + std::to_string(k), &starts);
      if (k != level_.level) continue;
      start.transform().setPosition(level_.startPosition);
      start.transform().setEulerAngles(level_.startRotation);
      VehicleWiring w = wiring();
      buildLevel(e_, level_, slot, *gp_, w);
    }
  }

  void surroundings() {
    Object& sun = make("Sun", nullptr);
    sun.transform().setEulerAngles({50, 30, 0});
    sun.add<engine::DirectionalLight>();
    make("Sky", nullptr).add<engine::Environment>();
  }

  void check() {
    std::string missing;
    for (const std::string& f : gp_->missingFields(level_.level)) missing += " GamePlay." + f;
    if (missing.empty()) return;
    gp_->setEnabled(false);
    throw std::runtime_error("gameplay scene is missing required objects:" + missing);
  }

  engine::Engine& e_;
  const LevelData& level_;
  StoreLinks links_;
  std::string clickClip_;
  float clickSeconds_;
  GamePlay* gp_ = nullptr;
  Object* completePanel_ = nullptr;
  engine::Text* scoreText_ = nullptr;
  Object* explosion_ = nullptr;
  Object* splash_ = nullptr;
  AeroplaneHud hud_;
};

/// Shown instead of a level whose file cannot be used: sends the game back to the menu.
void returnToMenu(engine::Engine& e) {
  e.setTimeScale(1.0f);
  e.loadScene(kMenu);
}

}  // namespace

void buildGameplayScene(engine::Engine& engine) {
  const int level = mainmenu::currentlevel;
  if (level < 1 || level > kLevels) {
    engine::log::error("The gameplay scene needs a level from 1 to 15, not " + std::to_string(level));
    returnToMenu(engine);
    return;
  }
  LevelParse parsed = loadLevelFile(level);
  if (!parsed.value) {
    engine::log::error(parsed.error);
    returnToMenu(engine);
    return;
  }
  MenuSceneDataParse menuData = loadMenuSceneData();
  std::string clickClip = menuData.value ? menuData.value->clickClip : "button_click";
  float clickSeconds = menuData.value ? menuData.value->clickSeconds : 0.15f;
  GameplayBuilder(engine, *parsed.value, loadStoreLinks(), clickClip, clickSeconds).build();
}

}  // namespace scenes
