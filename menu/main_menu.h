#pragma once
// The menu scene's controller. It owns the six panels and cross-fades between them, runs the
// named menu buttons through one command table (`Buttons`), answers the back key, keeps the
// master volume, shows the coin balance, drives the truck showroom, takes the control-scheme
// choices of the settings panel and starts the gameplay scene behind a progress bar.
//
// The class-wide values hand the run's state over to the gameplay scene; they keep their
// values across scene changes and start at their initial values at process start (and
// again after resetClassValues(), which test fixtures use).
//
// A panel counts as shown when its object is active in the hierarchy; alpha is animated,
// never tested. Every reference is set by the scene builder; missingFields() names the
// ones that are not.

#include <span>
#include <string>
#include <vector>

#include "flow/held_back_load.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class mainmenu : public engine::Component, public HeldBackLoad {
 public:
  // Class-wide hand-over values ------------------------------------------------------------
  static int currentlevel;                // level 1..15 chosen in the carousel; 0 before any
  static float currenttimeoflevel;        // seconds left on the running level's countdown
  static int currentTruck;                // showroom index 0..2 of the chosen truck
  static int Truckcontrolindex;           // truck scheme 0..2 as the menu shows it
  static int planecontrolindex;           // aeroplane scheme 0..1, shared with the gameplay scene
  static bool IsControl;                  // the saved aeroplane scheme is 0
  static bool levleselect;                // open on the level carousel at the next menu start
  static engine::Ref<mainmenu> instance;  // the live controller, set at menu start
  /// Puts every class-wide value of the menu (this class's and the carousel's) back to its
  /// initial value.
  static void resetClassValues();

  static constexpr float kFadeSpeed = 0.7f;  // panel transitions, alpha per real second
  static constexpr float kLoadCallDelay = 1.0f;
  static constexpr float kLoadWait = 1.0f;
  static constexpr int kGameplayScene = 2;
  static constexpr float kCrossLoadingSeconds = 2.0f;
  static constexpr int kTruckCount = 3;

  // Panels and widgets -----------------------------------------------------------------------
  engine::Ref<engine::CanvasGroup> mainPanel;
  engine::Ref<engine::CanvasGroup> TruckSelectionPanel;
  engine::Ref<engine::CanvasGroup> LevelSelectionPanel;
  engine::Ref<engine::CanvasGroup> settingPanel;
  engine::Ref<engine::CanvasGroup> quitPanel;
  engine::Ref<engine::CanvasGroup> notEnoughCoinsPanel;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Slider> VolumeSlider;
  engine::Ref<engine::AudioSource> Adio;  // a second source for the click
  engine::AudioClipRef Buttonaudiclip;    // the click
  engine::Ref<engine::Object> Loading;    // overlay hidden by crossLoading
  // loadingBar, LoadingText and sceneLoadingOperation come with HeldBackLoad.

  // Showroom ---------------------------------------------------------------------------------
  engine::Ref<engine::Object> playButtonTruck;
  engine::Ref<engine::Object> BuyButton;
  engine::Ref<engine::Object> lockButton1;  // lock icon of truck 1
  engine::Ref<engine::Object> lockButton2;  // lock icon of truck 2
  engine::Ref<engine::Object> Truck1;       // displays of trucks 0, 1 and 2
  engine::Ref<engine::Object> Truck2;
  engine::Ref<engine::Object> Truck3;
  engine::Ref<engine::Object> Trucks;  // children 0..2 are the trucks shown by paging
  std::vector<int> TruckPrices;        // price in coins by showroom index
  int Truckindex = 0;                  // showroom index of the truck on show

  // Control-scheme buttons (child 0 of each is its marker) ---------------------------------
  engine::Ref<engine::Button> TiltButton;
  engine::Ref<engine::Button> SteerButton;
  engine::Ref<engine::Button> AccelerometeButton;
  engine::Ref<engine::Button> planeAccelbtn;
  engine::Ref<engine::Button> planeTiltbtn;

  // Source and target of the latest panel transition.
  engine::Ref<engine::CanvasGroup> _canvasfrom;
  engine::Ref<engine::CanvasGroup> _canvasto;

  // Store links (settings).
  std::string RateUsLink;     // the game's own store page
  std::string MoreGamesLink;  // the maker's page of games
  std::string PromoLink1;     // cross-promoted games
  std::string PromoLink2;

  // Handlers bound to the scene's controls ---------------------------------------------------
  /// The command table; an unknown name does nothing at all.
  void Buttons(const std::string& btn_name);
  /// Bound to the slider; reads the slider's own value rather than the argument.
  void SetVolume(float value);
  void Truckselection();
  void leftRight(const std::string& indx);
  void tilt();           // truck scheme 2
  void Steer();          // truck scheme 0
  void Accelerometer();  // truck scheme 1
  void AeroAccell();     // aeroplane scheme 0
  void AeroTilt();       // aeroplane scheme 1

  // Other operations ---------------------------------------------------------------------------
  /// Starts level `level` (1..15): the gameplay scene follows 2 s later at the earliest.
  void levelselection(int level);
  /// Called by name 1 s after levelselection: starts the held-back load of scene 2.
  void loadLevel();
  /// The panel transition from `_canvasfrom` to `_canvasto`.
  void Activate();
  /// Waits 2 s of scaled time, then hides `Loading`.
  engine::Routine crossLoading();

  /// Names of the required references that are not set (empty when complete).
  std::vector<std::string> missingFields() const;

  void onStart() override;
  void onFrame() override;
  std::span<const engine::Method> methods() const override;

 private:
  using PanelField = engine::Ref<engine::CanvasGroup> mainmenu::*;
  struct BackRow;

  // Sounds and adverts.
  void click();
  void clickOnAdio();
  static void bannerOn();
  static void bannerOff();
  static void sequence(int sequenceId);

  // Panels.
  bool shown(const engine::Ref<engine::CanvasGroup>& panel) const;
  void hide(const engine::Ref<engine::CanvasGroup>& panel);
  void transition(PanelField from, PanelField to);

  // Command table and back tables (menu_commands.cpp).
  void play();
  void back();
  void setting();
  void quitYes();
  void quitNo();
  void ok();
  void buy();
  void rateUs();
  void more();
  void ad1();
  void ad2();
  void runBackRows(std::span<const BackRow> rows);
  void backKey();

  // Showroom (showroom.cpp).
  void showroomStart();
  void showroomRefresh();
  void hideLocksOfOwnedTrucks();
  void showPlayOrBuy();
  void showTruckOnDisplay();
  void purchase();

  // Control schemes (menu_control_schemes.cpp).
  void loadControlSchemes();
  void markControlSchemes();
  void chooseTruckScheme(int scheme);
  void choosePlaneScheme(int scheme);

  engine::AudioSource* menuSource() const;
  void refreshScore();
};
