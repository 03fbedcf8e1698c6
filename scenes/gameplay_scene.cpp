// Scene 2: the gameplay scene. The level controller with its audio sources and clips; the
// canvas with the start panel (a typed mission text per level), both heads-up displays, the
// fail, pause, rate-us, completion and loading panels and the two in-level control panels;
// the chase camera `DrvCam` and the aeroplane camera rig `Aircam` with three views; the
// aeroplane rig under "Playerparent" and the player rig `Aeroplayers`; a slot under
// `LevelsLevel` for each level file, of which the chosen level's is filled from its level file; the
// start points under `Aeropositions`; the sun and the sky.
//
// Where each panel, button and label sits and how it looks comes from the scene's layout file
// (gameplay/gameplay_layout.json, on the 1920 x 1080 reference screen), each element named by
// its path below the canvas. Buttons are named after the controller field that holds them,
// else after the handler they call.
//
// A level file that is missing or broken is reported in one error line; the level does not
// start and the game goes back to the menu. A required reference left unset by this builder
// stops the build with an error naming it.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "cameras/camera_main.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "flight/fader.h"
#include "flight/fuel_progress_bar_rect.h"
#include "flight/fuelslider.h"
#include "flight/game_progress_tracker.h"
#include "flight/sfx_controller.h"
#include "flow/game_play.h"
#include "flow/truck_controls.h"
#include "menu/main_menu.h"
#include "menu/menu_scene_data.h"
#include "menu/scheme_marking.h"
#include "menu/typer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/controls.h"
#include "platform/input/joystick_input.h"
#include "platform/input/steering_wheel_input.h"
#include "platform/input/tilt_input.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/aeroplane_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/key_hints.h"
#include "scenes/level_builder.h"
#include "scenes/level_file.h"
#include "scenes/scene_parts.h"
#include "scenes/screen_elements.h"

namespace scenes {
namespace {

using engine::Button;
using engine::Object;
using engine::Ref;

constexpr const char* kLayoutFile = "gameplay/gameplay_layout.json";

class GameplayBuilder {
 public:
  GameplayBuilder(engine::Engine& e, const LevelData& level, int levels, StoreLinks links,
                  std::string clickClip, float clickSeconds, engine::ScreenLayout layout)
      : e_(e),
        level_(level),
        levels_(levels),
        links_(std::move(links)),
        clickClip_(std::move(clickClip)),
        clickSeconds_(clickSeconds),
        screen_(e, std::move(layout)) {}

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
    screen_.finish();
    check();
  }

 private:
  // Helpers ---------------------------------------------------------------------------------
  /// A panel, hidden until the controller shows it, with its backdrop picture.
  engine::CanvasGroup& panel(const std::string& name, Object& parent) {
    return screen_.panel(name, parent, false, true);
  }
  template <class F>
  Button& button(const std::string& name, Object& parent, const std::string& caption, F handler) {
    Button& b = screen_.button(name, parent, caption);
    b.addClickHandler([level = Ref<GamePlay>(gp_), handler] {
      if (level) handler(*level);
    });
    return b;
  }
  Button& handlerButton(const std::string& name, Object& parent, const std::string& caption,
                        void (GamePlay::*handler)()) {
    return button(name, parent, caption, [handler](GamePlay& g) { (g.*handler)(); });
  }
  /// A control-scheme choice button with its marker.
  Button& schemeButton(const std::string& name, Object& parent, const std::string& caption,
                       void (GamePlay::*handler)()) {
    Button& b = handlerButton(name, parent, caption, handler);
    screen_.schemeMarker(b);
    return b;
  }
  static engine::AudioClipRef clip(const char* name, float seconds) {
    return engine::makeAudioClip(name, seconds);
  }

  // The controller ---------------------------------------------------------------------------
  void controller() {
    Object& o = makeObject(e_, "GamePlay", nullptr);
    gp_ = &o.add<GamePlay>();
    o.add<engine::AudioSource>();  // the mission rules' sounds
    gp_->Adio = &makeObject(e_, "Adio", &o).add<engine::AudioSource>();
    gp_->Buttonaudiclip = clip(clickClip_.c_str(), clickSeconds_);
    gp_->failaudiclip = clip("level_fail", 1.6f);
    gp_->completeaudiclip = clip("level_complete", 2.2f);
    gp_->Coinaudiclip = clip("coin", 0.5f);
    gp_->ExplosionClip = clip("explosion", 1.8f);
    gp_->fadePanel = &Skylane::Fader::FadeAlpha;
    gp_->schemeMarking = &markScheme;
    gp_->_defaultcolor = {1.0f, 1.0f, 1.0f, 0.25f};
    gp_->_color = {1.0f, 0.55f, 0.05f, 1.0f};
    flightSounds(o);
    gp_->RateUsLink = links_.RateUsLink;
    gp_->PromoLink1 = links_.PromoLink1;
    gp_->PromoLink2 = links_.PromoLink2;
  }

  /// The flight stage's effects (low fuel, empty tank) and the level's music, looping.
  void flightSounds(Object& controller) {
    Object& sfx = makeObject(e_, "FlightEffects", &controller);
    auto& effects = sfx.add<Skylane::SfxController>();
    effects.audioSource = &sfx.add<engine::AudioSource>();
    effects.lowFuelSound = engine::loadClip("fuel_low");
    effects.levelFailSound = engine::loadClip("fuel_empty");
    effects.userRevivedSound = engine::loadClip("revive");
    auto& music = makeObject(e_, "LevelMusic", &controller)
                      .add<engine::AudioSource>(engine::loadClip("flight_music"));
    music.loop = true;
    music.playOnAwake = true;
    music.setVolume(0.5f);
  }

  // The canvas ---------------------------------------------------------------------------------
  void canvas() {
    Object& canvas = screen_.root("Canvas");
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
    gp_->VehicleUI = &g;
    Object& p = g.object();
    Object& clock = screen_.picture("TimeBox", p).object();
    gp_->timeText = &screen_.label("timeText", clock, "00:00");
    Object& coins = screen_.picture("CoinBar", p).object();
    scoreText_ = &screen_.label("ScoreText", coins, "0");
    handlerButton("GamePauseButton", p, "II", &GamePlay::GamePauseButton);
    gp_->TruckcntrlButton =
        &handlerButton("TruckcntrlButton", p, "Controls", &GamePlay::TruckcontrolButton).object();
    truckControls(p);
  }

  /// The wheel or the left and right buttons (by the scheme), and the two pedals, for a
  /// thumb each: steering bottom left, pedals bottom right.
  void truckControls(Object& hud) {
    auto& controls = hud.add<TruckControls>();
    Object& wheel = screen_.picture("SteeringWheel", hud).object();
    controls.SteeringWheel = &wheel.add<engine::SteeringWheelInput>();
    controls.SteerLeft = &holdButton("SteerLeft", hud, "");
    controls.SteerRight = &holdButton("SteerRight", hud, "");
    controls.BrakePedal = &holdButton("BrakePedal", hud, "Brake");
    controls.GasPedal = &holdButton("GasPedal", hud, "Gas");
  }
  engine::HoldButton& holdButton(const std::string& name, Object& parent,
                                 const std::string& caption) {
    Object& o = screen_.element(name, parent, true, "picture");
    o.add<engine::Image>();
    if (!caption.empty()) o.add<engine::Text>(caption);
    return o.add<engine::HoldButton>();
  }

  void airHud(Object& canvas) {
    engine::CanvasGroup& g = panel("AirUI", canvas);
    gp_->AirUI = &g;
    Object& p = g.object();
    Object& clock = screen_.picture("AeroTimeBox", p).object();
    gp_->AerotimeText = &screen_.label("AerotimeText", clock, "00:00");
    handlerButton("GamePauseButton", p, "II", &GamePlay::GamePauseButton);
    gp_->AerocntrlButton =
        &handlerButton("AerocntrlButton", p, "Controls", &GamePlay::planeControl).object();
    button("Aerocam", p, "Camera", [](GamePlay& level) { level.buttonsArgs("Aerocam"); });
    flightReadouts(p);
    // Steering sets: an on-screen joystick, or the device's tilt. Both write the roll and
    // pitch axes of the aeroplane's input; the throttle comes from the bar.
    Object& accel = screen_.element("AeroAccel", p);
    Object& pad = screen_.picture("JoystickPad", accel).object();
    Object& stick = screen_.picture("Joystick", pad).object();
    auto& joystick = stick.add<engine::JoystickInput>();
    joystick.range = 150;
    joystick.travel = 95;  // the knob stays inside the pad's ring
    joystick.horizontalAxis = "Mouse X";
    joystick.verticalAxis = "Mouse Y";
    gp_->AeroAccel = &accel;
    Object& tilt = makeObject(e_, "AeroTilt", &p);
    auto& roll = makeObject(e_, "TiltRoll", &tilt).add<engine::TiltInput>();
    roll.axis = "Mouse X";
    roll.source = engine::TiltInput::Source::X;
    auto& pitch = makeObject(e_, "TiltPitch", &tilt).add<engine::TiltInput>();
    pitch.axis = "Mouse Y";
    pitch.source = engine::TiltInput::Source::Y;
    gp_->AeroTilt = &tilt;
    Object& hint = screen_.picture("HandTilt", p).object();
    screen_.label("HandTiltText", hint, "Push the throttle up to take off");
    gp_->HandTilt = &hint;
  }

  /// Speed and altitude, the throttle bar, the fuel bar with its filling gauge, and the
  /// pickup counter (hidden until the first pickup).
  void flightReadouts(Object& p) {
    Object& gauges = screen_.picture("FlightGauges", p).object();
    screen_.label("SpeedCaption", gauges, "Speed");
    hud_.speed = &screen_.label("Speed", gauges, "0.00");
    screen_.label("AltitudeCaption", gauges, "Altitude");
    hud_.altitude = &screen_.label("altitude", gauges, "0.00");
    Object& bar = screen_.picture("ThrottleBar", p).object();
    auto& throttle = bar.add<engine::Scrollbar>();
    throttle.direction = engine::Scrollbar::Direction::BottomToTop;
    throttle.setSize(0.15f);
    hud_.throttle = &throttle;
    screen_.label("ThrottleLabel", bar, "Throttle");

    Object& fuel = screen_.element("FuelBar", p);
    fuel.add<engine::CanvasGroup>().alpha = 0;
    auto& slider = fuel.add<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider.interactable = false;
    engine::Image& low = screen_.picture("BarFuelLow", fuel);
    Object& fullObject = screen_.element("BarFuelFull", fuel, true, "picture");
    engine::Image& full = fullObject.add<engine::Image>();
    slider.fillRect = fullObject.get<engine::RectTransform>();
    auto& gauge = fuel.add<Skylane::FuelProgressBarRect>();
    gauge.barFuelFull = &full;
    gauge.barFuelLow = &low;
    slider.addValueChangedHandler([g = Ref<Skylane::FuelProgressBarRect>(&gauge)](float) {
      if (g) g->HandleSliderValueChanged();
    });
    // The nozzle beside the bar fills while the tank is topped up at the start.
    Object& nozzle = screen_.picture("FuelNozzle", p).object();
    Object& fill = screen_.picture("FuelNozzleFill", nozzle).object();
    fill.get<engine::Image>()->setFillAmount(0.0f);
    nozzle.add<Fuelslider>().FuelSliderCanvas = &fill;

    Object& counter = screen_.element("PickupCounter", p);
    engine::Image& icon = screen_.picture("PickupIcon", counter);
    icon.setEnabled(false);
    screen_.label("PickupsCurrent", counter, "0").setEnabled(false);
    screen_.label("PickupsOf", counter, "/").setEnabled(false);
    screen_.label("PickupsTotal", counter, "0").setEnabled(false);
    counter.add<Skylane::GameProgressTracker>();
  }

  void startPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("StartPanel", canvas);
    gp_->StartPanel = &g;
    Object& p = g.object();
    screen_.label("LevelTitle", p, "Level " + std::to_string(level_.level) + ": " + level_.title);
    auto& typer = screen_.element("MissionText", p).add<Typer>();
    typer.TypingText = &typer.object().add<engine::Text>();
    typer.TypingText->fontSize =
        46;  // a paragraph: lines of a readable size, not one line the box's height
    typer.typingspeed = 2.0f;
    typer.leveltext.assign(static_cast<size_t>(levels_), "");
    typer.leveltext[static_cast<size_t>(level_.level - 1)] = level_.mission;
    handlerButton("StartOK", p, "OK", &GamePlay::StartOK);
    keysHint("KeysHint", p, HintPanel::Start);
  }

  /// The main keys of the level's vehicle, from the controls file.
  void keysHint(const std::string& name, Object& panel, HintPanel which) {
    const bool aeroplane = level_.rules.aeroplane();
    screen_.label(name, panel,
                  keyHint(e_.use<engine::input::Controls>().table(), aeroplane, which));
  }

  void failPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("FailPannel", canvas);
    gp_->FailPannel = &g;
    Object& p = g.object();
    screen_.label("FailTitle", p, "Level failed");
    gp_->FailCauseText = &screen_.label("FailCause", p, "");
    gp_->failCauseTexts[failCauseIndex(FailCause::TimeOver)] = "Time is up";
    gp_->failCauseTexts[failCauseIndex(FailCause::Water)] = "Into the water";
    gp_->failCauseTexts[failCauseIndex(FailCause::Crash)] = "Crashed";
    gp_->failCauseTexts[failCauseIndex(FailCause::EmptyTank)] = "Out of fuel";
    gp_->failCauseTexts[failCauseIndex(FailCause::LeftArea)] = "Off the edge";
    handlerButton("Restart", p, "Try again", &GamePlay::Restart);
    handlerButton("MainMenu", p, "Menu", &GamePlay::MainMenu);
  }

  void pausePanel(Object& canvas) {
    engine::CanvasGroup& g = panel("PausePannel", canvas);
    gp_->PausePannel = &g;
    Object& p = g.object();
    screen_.label("PauseTitle", p, "Paused");
    handlerButton("resumeButton", p, "Resume", &GamePlay::resumeButton);
    handlerButton("Restart", p, "Restart", &GamePlay::Restart);
    handlerButton("MainMenu", p, "Menu", &GamePlay::MainMenu);
    keysHint("PauseKeysHint", p, HintPanel::Pause);
  }

  void rateUsPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("RateusPanel", canvas);
    gp_->RateusPanel = &g;
    Object& p = g.object();
    screen_.label("RateQuestion", p, "Enjoying Skyhaul? Rate us in the store!");
    handlerButton("YesButton", p, "Rate now", &GamePlay::YesButton);
    handlerButton("NOButton", p, "Later", &GamePlay::NOButton);
  }

  void completePanel(Object& canvas) {
    Object& p = screen_.element("LevelCompletePanel", canvas, false, "panel");
    p.add<engine::Image>();
    p.add<engine::CanvasGroup>();
    completePanel_ = &p;
    screen_.label("CompleteTitle", p, "Level complete!");
    screen_.label("CoinsEarnedCaption", p, "Coins earned");
    coinsEarnedText_ = &screen_.label("CoinsEarned", p, "+0");
    screen_.label("LevelTimeCaption", p, "Time");
    levelTimeText_ = &screen_.label("LevelTime", p, "00:00");
    handlerButton("NextButton", p, "Next level", &GamePlay::NextButton);
    handlerButton("Restart", p, "Replay", &GamePlay::Restart);
    handlerButton("MainMenu", p, "Menu", &GamePlay::MainMenu);
    handlerButton("Ad1", p, "Try Drift", &GamePlay::Ad1);
    handlerButton("Ad2", p, "Try Bus game", &GamePlay::Ad2);
    // Effects of an aeroplane crash and splash, shown by the mission rules.
    explosion_ = &screen_.picture("AeroExplosioneffect", canvas, false).object();
    splash_ = &screen_.picture("AeroWatereffect", canvas, false).object();
  }

  void truckControlPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("controlPanelTruck", canvas);
    gp_->controlPanelTruck = &g;
    Object& p = g.object();
    screen_.label("TruckControlsTitle", p, "Truck controls");
    gp_->SteerButton = &schemeButton("SteerButton", p, "Wheel", &GamePlay::Steer);
    gp_->AccelerometeButton =
        &schemeButton("AccelerometeButton", p, "Buttons", &GamePlay::Accelerometer);
    gp_->TiltButton = &schemeButton("TiltButton", p, "Tilt", &GamePlay::tilt);
    handlerButton("controlOk", p, "OK", &GamePlay::controlOk);
  }

  void aeroplaneControlPanel(Object& canvas) {
    engine::CanvasGroup& g = panel("controlPanelAeroplane", canvas);
    gp_->controlPanelAeroplane = &g;
    Object& p = g.object();
    screen_.label("PlaneControlsTitle", p, "Aeroplane controls");
    gp_->planeAccelbtn = &schemeButton("planeAccelbtn", p, "Joystick", &GamePlay::AeroAccell);
    gp_->planeTiltbtn = &schemeButton("planeTiltbtn", p, "Tilt", &GamePlay::AeroTiltfc);
    handlerButton("controlPlaneOk", p, "OK", &GamePlay::controlPlaneOk);
  }

  void loadingScreen(Object& canvas) {
    engine::CanvasGroup& g = panel("LoadingScreenPanel", canvas);
    gp_->LoadingScreenPanel = &g;
    engine::Image& bar = screen_.picture("loadingBar", g.object());
    bar.setFillAmount(0.0f);
    gp_->loadingBar = &bar;
    gp_->LoadingText = &screen_.label("LoadingText", g.object(), "0%");
  }

  // Cameras and players ---------------------------------------------------------------------------
  void cameras() {
    Object& drv = makeObject(e_, "DrvCam", nullptr, false);
    drv.add<engine::Camera>().depth = 1;
    drv.add<CameraMain>();
    gp_->DrvCam = &drv;
  }

  void players() {
    VehicleWiring w = wiring();
    Object& playerParent = buildAeroplaneRig(e_, w, hud_);
    Object& plane = *playerParent.child(0);
    // The aeroplane's three camera views ride with it: behind, in the cockpit, beside.
    Object& air = makeObject(e_, "Aircam", &plane, false);
    const engine::Vec3 views[] = {{0, 4.5f, -14}, kCockpitEye, {12, 3, -2}};
    const engine::Vec3 angles[] = {{10, 0, 0}, {4, 0, 0}, {8, -80, 0}};
    const char* names[] = {"AirCamBehind", "AirCamCockpit", "AirCamSide"};
    for (int k = 0; k < 3; ++k) {
      Object& view = makeObject(e_, names[k], &air, k == 0);
      view.transform().setLocalPosition(views[k]);
      view.transform().setLocalEulerAngles(angles[k]);
      view.add<engine::Camera>().depth = 1;
    }
    gp_->Aircam = &air;
    // The player rig is the aeroplane's parent: its child 0, the aeroplane, carries the
    // input component and one livery per showroom truck.
    gp_->Aeroplayers = &playerParent;
    gp_->aeroplaneInput = plane.get<AeroplaneUserControl4Axis>();
  }

  VehicleWiring wiring() const {
    return {completePanel_, scoreText_, explosion_, splash_, coinsEarnedText_, levelTimeText_};
  }

  // Levels --------------------------------------------------------------------------------------
  void levels() {
    Object& all = makeObject(e_, "LevelsLevel", nullptr);
    gp_->LevelsLevel = &all;
    Object& starts = makeObject(e_, "Aeropositions", nullptr);
    gp_->Aeropositions = &starts;
    for (int k = 1; k <= levels_; ++k) {
      Object& slot = makeObject(e_, "Level" + std::to_string(k), &all, false);
      Object& start = makeObject(e_, "AeroStart" + std::to_string(k), &starts);
      if (k != level_.level) continue;
      start.transform().setPosition(level_.startPosition);
      start.transform().setEulerAngles(level_.startRotation);
      VehicleWiring w = wiring();
      buildLevel(e_, level_, slot, *gp_, w);
    }
  }

  void surroundings() {
    Object& sun = makeObject(e_, "Sun", nullptr);
    sun.transform().setEulerAngles({50, 30, 0});
    sun.add<engine::DirectionalLight>();
    makeObject(e_, "Sky", nullptr).add<engine::Environment>();
  }

  void check() {
    std::string missing;
    for (const std::string& f : gp_->missingFields()) missing += " GamePlay." + f;
    if (missing.empty()) return;
    gp_->setEnabled(false);
    throw std::runtime_error("gameplay scene is missing required objects:" + missing);
  }

  engine::Engine& e_;
  const LevelData& level_;
  int levels_;  // level slots: one for each level file
  StoreLinks links_;
  std::string clickClip_;
  float clickSeconds_;
  ScreenElements screen_;
  GamePlay* gp_ = nullptr;
  Object* completePanel_ = nullptr;
  engine::Text* scoreText_ = nullptr;
  engine::Text* coinsEarnedText_ = nullptr;
  engine::Text* levelTimeText_ = nullptr;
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
  // A level past the last file, or one whose file is missing, is reported by the file's load.
  const int levels = std::max(levelCount(), level);
  if (level < 1) {
    engine::log::error("The gameplay scene needs a level from 1 to " + std::to_string(levels) +
                       ", not " + std::to_string(level));
    returnToMenu(engine);
    return;
  }
  LevelParse parsed = loadLevelFile(level);
  if (!parsed.value) {
    engine::log::error(parsed.error);
    returnToMenu(engine);
    return;
  }
  GamePlay::loadedLevel = parsed.value->rules;
  MenuSceneDataParse menuData = loadMenuSceneData();
  std::string clickClip = menuData.value ? menuData.value->clickClip : "button_click";
  float clickSeconds = menuData.value ? menuData.value->clickSeconds : 0.15f;
  GameplayBuilder(engine, *parsed.value, levels, storeLinksOrNone(), clickClip, clickSeconds,
                  engine::ScreenLayout::load(kLayoutFile))
      .build();
}

}  // namespace scenes
