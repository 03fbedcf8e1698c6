#pragma once
// The gameplay scene's level controller. From the level and truck chosen in the menu it shows
// the level's content and the player's vehicle, sets the countdown and the chase-camera
// distances, shows the start panel, and on its OK button starts play with the right heads-up
// display and controls. While the level runs it keeps the countdown of the vehicle levels or
// the flight clock of the aeroplane levels, fails the level when time runs out, and answers
// the pause, fail, rate-us and completion panels' buttons and the in-level control panels.
//
// The class-wide values are the level's shared flags, read and written by the mission rules,
// the fuel model, the aeroplane input and the direction markers; they outlive the scene and
// start at their initial values at process start (and after resetClassValues()).
//
// A panel counts as shown when its object is active in the hierarchy. Every reference is
// set by the scene builder; missingFields() names the required ones that are not. What the
// controller needs of the menu, the panel fader, the aeroplane and the chase camera is
// handed in the same way (the hand-over values, two functions, a component reference and
// the ChaseCameraSetting interface), so it includes none of them.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "flow/fail_cause.h"
#include "flow/held_back_load.h"
#include "flow/level_rules.h"
#include "flow/menu_hand_over.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

class GamePlay : public engine::Component, public HeldBackLoad {
 public:
  // Class-wide values ------------------------------------------------------------------------
  static engine::Ref<GamePlay> instance;  // the live controller, set at level start
  static float airtime;                   // flight clock of an aeroplane level, scaled seconds
  static bool timebool;       // no timeout or empty-tank failure reported in this level yet
  static bool timeovebool;    // only ever read by a debug line
  static bool Planethrottle;  // the aeroplane's throttle has been opened in this level
  static int controlindex;    // truck scheme now applied, 0..2
  static int controlaero;     // aeroplane camera view now shown, 0..2
  static void resetClassValues();
  /// The menu's class-wide values this level reads and writes (set by the scene
  /// registration; kept by resetClassValues()).
  static MenuHandOver handOver;

  static constexpr int kMenuScene = 1;
  static constexpr int kGameplayScene = 2;
  static constexpr float kFadeSpeed = 0.7f;
  static constexpr float kLoadCallDelay = 2.0f;
  static constexpr float kLoadWait = 2.0f;

  /// The running level's rules, from its level file (set by the scene before it starts).
  static LevelRules loadedLevel;
  /// "mm:ss" of t seconds, each part at least two digits; 00:00 for no time left (t <= 0).
  static std::string clockText(float seconds);
  /// Seconds the running level has taken: the countdown used up on a vehicle level, the
  /// flight clock on an aeroplane level; 0 with no level loaded.
  static float levelSeconds();

  // Scene references -------------------------------------------------------------------------
  engine::Ref<engine::Object> LevelsLevel;     // child k-1 is the content of level k
  engine::Ref<engine::Object> LevelsParent;    // by code: the running level's content
  engine::Ref<engine::Object> Aeroplayers;     // its child 0 has one child per showroom truck
  engine::Ref<engine::Object> Aeropositions;   // child k-1: the aeroplane's start on level k
  engine::Ref<engine::Object> DummyAeroplane;  // by code: the running level's "Dummy" rig
  engine::Ref<engine::CanvasGroup> StartPanel;
  engine::Ref<engine::CanvasGroup> VehicleUI;
  engine::Ref<engine::CanvasGroup> AirUI;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> AerotimeText;
  engine::Ref<engine::CanvasGroup> FailPannel;
  /// The line on the fail panel that says why the level failed, and its text per cause
  /// (by FailCause); both set by the scene.
  engine::Ref<engine::Text> FailCauseText;
  std::array<std::string, kFailCauses> failCauseTexts;
  engine::Ref<engine::CanvasGroup> PausePannel;
  engine::Ref<engine::CanvasGroup> RateusPanel;
  engine::Ref<engine::CanvasGroup> LoadingScreenPanel;
  // loadingBar, LoadingText and sceneLoadingOperation come with HeldBackLoad.
  engine::Ref<engine::Object> Aircam;  // children 0..2: the three aeroplane camera views
  engine::Ref<engine::Object> DrvCam;  // carries the chase camera
  bool CamBoolean = false;             // by code: the level uses DrvCam and VehicleUI
  engine::Ref<engine::Object> HandTilt;
  engine::Ref<engine::Object> PlayTimelinePick;
  engine::Ref<engine::Object> PlayTimelineDrop;
  engine::Ref<engine::AudioSource> Adio;
  engine::AudioClipRef Buttonaudiclip;
  engine::AudioClipRef failaudiclip;
  engine::AudioClipRef completeaudiclip;
  engine::AudioClipRef Coinaudiclip;
  engine::AudioClipRef ExplosionClip;
  engine::Color _defaultcolor;
  engine::Color _color;
  engine::Ref<engine::CanvasGroup> _canvasfrom;  // by code
  engine::Ref<engine::CanvasGroup> _canvasto;    // by code

  // Control schemes.
  engine::Ref<engine::CanvasGroup> controlPanelTruck;
  engine::Ref<engine::CanvasGroup> controlPanelAeroplane;
  engine::Ref<engine::Object> TruckcntrlButton;
  engine::Ref<engine::Object> AerocntrlButton;
  engine::Ref<engine::Button> TiltButton;
  engine::Ref<engine::Button> SteerButton;
  engine::Ref<engine::Button> AccelerometeButton;
  engine::Ref<engine::Object> AeroAccel;  // on-screen joystick group
  engine::Ref<engine::Object> AeroTilt;   // device-tilt group
  engine::Ref<engine::Button> planeAccelbtn;
  engine::Ref<engine::Button> planeTiltbtn;

  // Handed in by the scene builder.
  /// The panel fader's fade of `group`, a routine not yet started.
  using PanelFade = engine::Routine (*)(engine::CanvasGroup& group, bool fadeIn, float speed,
                                        std::function<void()> onComplete);
  PanelFade fadePanel = nullptr;
  /// Marks `scheme` on the choice buttons of `group` the way the menu marks its own.
  using SchemeMarking = void (*)(std::span<const engine::Ref<engine::Button>> group, int scheme);
  SchemeMarking schemeMarking = nullptr;
  engine::Ref<engine::Component> aeroplaneInput;  // the aeroplane's input, on from start of play

  // Store links (settings shared with the menu).
  std::string RateUsLink;
  std::string PromoLink1;
  std::string PromoLink2;

  // Handlers bound to buttons ----------------------------------------------------------------
  void StartOK();
  void GamePauseButton();
  void resumeButton();
  void Restart();
  void MainMenu();
  void NextButton();
  void YesButton();
  void NOButton();
  void Ad1();
  void Ad2();
  // Control schemes.
  void TruckcontrolButton();
  void tilt();           // truck scheme 2
  void Steer();          // truck scheme 0
  void Accelerometer();  // truck scheme 1
  void controlOk();
  void planeControl();
  void AeroAccell();  // aeroplane scheme 0
  void AeroTiltfc();  // aeroplane scheme 1
  void controlPlaneOk();
  void buttonsArgs(const std::string& btnName);

  // Called by other components ---------------------------------------------------------------
  /// Play has begun (the start panel's OK) and the level has not ended (failed, completed,
  /// or left by a button): what follows play (the engine sounds) runs only then. A pause
  /// does not end play.
  bool inPlay() const { return playBegun_ && !playEnded_; }
  /// The level is over: failed, completed, or being left by the menu or next-level button.
  /// The driver's hands come off the vehicle.
  void endPlay();
  void GameFailPanel();
  /// The same, naming `cause` on the panel; a panel already shown keeps the cause it names.
  void GameFailPanel(FailCause cause);
  /// The panel transition from `_canvasfrom` to `_canvasto`.
  virtual void Activate();
  /// Called by name at level start: shows the start panel.
  void Delay();
  /// Called by name 2 s after the menu or next-level button.
  void loadLevel();

  /// Names of the required references that are not set for the loaded level (empty when
  /// complete).
  std::vector<std::string> missingFields() const;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  std::span<const engine::Method> methods() const override;

 private:
  void click();
  void transition(const engine::Ref<engine::CanvasGroup>& from,
                  const engine::Ref<engine::CanvasGroup>& to);
  static void show(const engine::Ref<engine::CanvasGroup>& panel, bool on);
  static void show(const engine::Ref<engine::Object>& object, bool on);
  static void bannerOn();
  static void bannerOff();
  static void sequence(int sequenceId);
  void applySavedTruckScheme();
  void applyTruckScheme(int scheme);
  void enableAeroplaneInput();
  /// Switches the vehicle level's driver input (TruckDriverInput on the vehicle) on or off.
  void setVehicleHands(bool on);
  void writeChaseCamera();
  void showChosenTruck();
  void countdown(float dt);
  // Control schemes (game_play_controls.cpp).
  void chooseTruckScheme(int scheme);
  void choosePlaneScheme(int scheme);
  void markTruckScheme();
  void markPlaneScheme();
  void setAeroInputs(bool joystick, bool tiltInputs);

  bool playBegun_ = false;
  bool playEnded_ = false;
};
