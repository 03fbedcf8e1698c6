// Scene 1: the main menu. A canvas with the six panels (main, truck showroom, level
// carousel, settings, quit confirmation, not-enough-coins notice), the coin balance and the
// loading screen; the menu controller with its two click sources; the showroom's 3D set
// (three truck displays under `Trucks`, lock icons, the two camera points) with the swaying
// menu camera and the orbit camera; the turning sky; the menu music, looping from the start.
//
// Where each panel, button and label sits and how it looks comes from the menu's layout file
// (menu/menu_layout.json, on the 1920 x 1080 reference screen), each element named by its
// path below the canvas. Buttons named by a controller field carry the field's name; the
// others are named after the command they pass or the handler they call. Data (prices,
// level pictures, the click sound, store links) comes from the asset folder too; the advert test
// panel is added when the advertising settings ask for it. The scene is checked once it is wired: a
// required reference that is missing stops the build with an error naming it, and the controllers
// stay off.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cameras/touch_cam.h"
#include "flight/music_controller.h"
#include "menu/car_rotatio.h"
#include "menu/cloud_rotation.h"
#include "menu/level_carousel.h"
#include "menu/level_cell.h"
#include "menu/main_menu.h"
#include "menu/menu_scene_data.h"
#include "menu/start_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ad_test_panel.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"
#include "scenes/scene_parts.h"
#include "scenes/screen_elements.h"
#include "scenes/showroom_looks.h"

namespace scenes {
namespace {

using engine::Button;
using engine::Object;
using engine::Ref;

constexpr const char* kLayoutFile = "menu/menu_layout.json";

class MenuBuilder {
 public:
  MenuBuilder(engine::Engine& e, const MenuSceneData& data, StoreLinks links,
              engine::ScreenLayout layout)
      : e_(e), data_(data), links_(std::move(links)), screen_(e, std::move(layout)) {}

  void build() {
    controller();
    canvas();
    showroomSet();
    cameras();
    adTestPanel();
    screen_.finish();
    check();
  }

 private:
  // Helpers ----------------------------------------------------------------------------------
  /// A button that passes `command` to the controller's command table, named after it.
  Button& commandButton(const std::string& command, Object& parent, const std::string& caption) {
    return commandButton(command, command, parent, caption);
  }
  Button& commandButton(const std::string& name, const std::string& command, Object& parent,
                        const std::string& caption) {
    Button& b = screen_.button(name, parent, caption);
    b.addClickHandler([menu = menuRef(), command] {
      if (menu) menu->Buttons(command);
    });
    return b;
  }
  template <class F>
  Button& handlerButton(const std::string& name, Object& parent, const std::string& caption,
                        F handler) {
    Button& b = screen_.button(name, parent, caption);
    b.addClickHandler([menu = menuRef(), handler] {
      if (menu) handler(*menu);
    });
    return b;
  }
  /// A control-scheme choice button with its marker.
  Button& schemeButton(const std::string& name, Object& parent, const std::string& caption,
                       void (mainmenu::*handler)()) {
    Button& b = handlerButton(name, parent, caption, [handler](mainmenu& m) { (m.*handler)(); });
    screen_.schemeMarker(b);
    return b;
  }
  Ref<mainmenu> menuRef() const { return Ref<mainmenu>(menu_); }

  // Parts of the scene ------------------------------------------------------------------
  void controller() {
    Object& o = makeObject(e_, "MainMenu", nullptr);
    menu_ = &o.add<mainmenu>();
    o.add<engine::AudioSource>();  // the menu's own source for the click
    menu_->Adio = &makeObject(e_, "Adio", &o).add<engine::AudioSource>();
    menu_->Buttonaudiclip = engine::makeAudioClip(data_.clickClip, data_.clickSeconds);
    menu_->TruckPrices = data_.truckPrices;
    menu_->RateUsLink = links_.RateUsLink;
    menu_->MoreGamesLink = links_.MoreGamesLink;
    menu_->PromoLink1 = links_.PromoLink1;
    menu_->PromoLink2 = links_.PromoLink2;
    music();
  }

  /// The menu music, looping from the menu's start.
  void music() {
    Object& o = makeObject(e_, "Music", nullptr);
    o.setActive(false);  // wired before it starts
    auto& source = o.add<engine::AudioSource>(engine::loadClip("menu_music"));
    source.loop = true;
    source.setVolume(0.6f);
    o.add<Skylane::MusicController>().menu = &source;
    o.setActive(true);
  }

  void canvas() {
    Object& canvas = screen_.root("Canvas");
    canvas_ = &canvas;
    Object& bar = screen_.picture("CoinBar", canvas).object();
    menu_->ScoreText = &screen_.label("ScoreText", bar, "0");
    mainPanel(canvas);
    showroomPanel(canvas);
    carouselPanel(canvas);
    settingsPanel(canvas);
    quitPanel(canvas);
    noticePanel(canvas);
    loadingScreen(canvas);
  }

  void mainPanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("mainPanel", canvas, true);
    menu_->mainPanel = &g;
    Object& p = g.object();
    commandButton("play", p, "Play");
    commandButton("setting", p, "Settings");
    commandButton("rateUs", p, "Rate us");
    commandButton("more", p, "More games");
    commandButton("Ad1", p, "Drift");
    commandButton("Ad2", p, "Bus game");
    commandButton("back", p, "Exit");
  }

  void showroomPanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("TruckSelectionPanel", canvas, false);
    menu_->TruckSelectionPanel = &g;
    Object& p = g.object();
    handlerButton("left", p, "<", [](mainmenu& m) { m.leftRight("left"); });
    handlerButton("right", p, ">", [](mainmenu& m) { m.leftRight("right"); });
    menu_->BuyButton = &commandButton("BuyButton", "Buy", p, "Buy").object();
    menu_->playButtonTruck = &handlerButton("playButtonTruck", p, "Drive", [](mainmenu& m) {
                                m.Truckselection();
                              }).object();
    commandButton("back", p, "Back");
  }

  void carouselPanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("LevelSelectionPanel", canvas, false);
    menu_->LevelSelectionPanel = &g;
    Object& p = g.object();
    // The carousel's controller stays active with the scene, so it is created and built at
    // menu start and rebuilds on request while its panel is hidden.
    LevelCarousel& carousel = makeObject(e_, "LevelCarousel", &canvas).add<LevelCarousel>();
    carousel_ = &carousel;

    Object& viewObject = screen_.element("scrollView", p);
    LevelCarouselView& view = viewObject.add<LevelCarouselView>();
    view.cellInterval = 0.2f;
    // Cells are one cell interval of the view's width apart.
    view.cellSpacingPixels = viewObject.get<engine::RectTransform>()->width * view.cellInterval;
    carousel.levelCount = levelCount();
    for (int k = 0; k < carousel.levelCount; ++k) {
      Object& cellObject = screen_.element("LevelCell" + std::to_string(k), viewObject, true, {},
                                           "LevelSelectionPanel/scrollView/LevelCell");
      LevelCell& cell = cellObject.add<LevelCell>();
      cell.image = &cellObject.add<engine::Image>();
      view.addCell(cell);
    }
    carousel.scrollView = &view;
    carousel.prevCellButton = &screen_.button("prevCellButton", p, "<");
    carousel.nextCellButton = &screen_.button("nextCellButton", p, ">");
    carousel.selectedItemInfo = &screen_.label("selectedItemInfo", p, "");
    carousel.LockIcon = &screen_.picture("LockIcon", p).object();
    Button& select = screen_.button("Selectbutton", p, "Start");
    select.addClickHandler([c = Ref<LevelCarousel>(&carousel)] {
      if (c) c->SaveLevel();
    });
    carousel.Selectbutton = &select.object();
    carousel.LevelImages = data_.levelImages;
    // A level past the pictures the menu data lists shows the picture named after its file.
    for (int n = static_cast<int>(carousel.LevelImages.size()) + 1; n <= carousel.levelCount; ++n)
      carousel.LevelImages.push_back(levelPictureName(n));
    commandButton("back", p, "Back");
  }

  void settingsPanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("settingPanel", canvas, false);
    menu_->settingPanel = &g;
    Object& p = g.object();
    screen_.label("TruckControlsTitle", p, "Truck controls");
    menu_->SteerButton = &schemeButton("SteerButton", p, "Wheel", &mainmenu::Steer);
    menu_->AccelerometeButton =
        &schemeButton("AccelerometeButton", p, "Buttons", &mainmenu::Accelerometer);
    menu_->TiltButton = &schemeButton("TiltButton", p, "Tilt", &mainmenu::tilt);
    screen_.label("PlaneControlsTitle", p, "Aeroplane controls");
    menu_->planeAccelbtn = &schemeButton("planeAccelbtn", p, "Joystick", &mainmenu::AeroAccell);
    menu_->planeTiltbtn = &schemeButton("planeTiltbtn", p, "Tilt", &mainmenu::AeroTilt);
    screen_.label("VolumeTitle", p, "Volume");
    Object& sliderObject = screen_.element("VolumeSlider", p);
    // Starts at the default volume, so a fresh store is not written to at menu start.
    engine::Slider& slider = sliderObject.add<engine::Slider>(0.0f, 1.0f, 1.0f);
    slider.addValueChangedHandler([menu = menuRef()](float v) {
      if (menu) menu->SetVolume(v);
    });
    menu_->VolumeSlider = &slider;
    commandButton("back", p, "Back");
  }

  void quitPanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("quitPanel", canvas, false);
    menu_->quitPanel = &g;
    Object& p = g.object();
    screen_.label("QuitQuestion", p, "Do you want to quit?");
    commandButton("quitYes", p, "Yes");
    commandButton("quitNo", p, "No");
  }

  void noticePanel(Object& canvas) {
    engine::CanvasGroup& g = screen_.panel("notEnoughCoinsPanel", canvas, false);
    menu_->notEnoughCoinsPanel = &g;
    Object& p = g.object();
    // The notice on a card of its own, over the showroom's lock and price.
    screen_.picture("NoticeCard", p);
    screen_.label("NoticeText", p, "Not enough coins");
    commandButton("Ok", p, "OK");
  }

  void loadingScreen(Object& canvas) {
    Object& screen = screen_.picture("loading", canvas, false).object();
    engine::Image& bar = screen_.picture("loadingBar", screen);
    bar.setFillAmount(0.0f);
    menu_->loadingBar = &bar;
    menu_->LoadingText = &screen_.label("LoadingText", screen, "0%");
    // One loading screen serves the carousel (shown on a level start) and the controller
    // (the overlay that crossLoading would hide).
    menu_->Loading = &screen;
    carousel_->loading = &screen;
  }

  void showroomSet() {
    Object& set = makeObject(e_, "Showroom", nullptr);
    Object& trucks = makeObject(e_, "Trucks", &set);
    trucks.setTag("Player");  // the orbit camera's target
    menu_->Trucks = &trucks;
    Ref<Object>* displays[] = {&menu_->Truck1, &menu_->Truck2, &menu_->Truck3};
    for (int k = 0; k < mainmenu::kTruckCount; ++k) {
      Object& truck = makeObject(e_, "Truck" + std::to_string(k + 1), &trucks, k == 0);
      truck.setTag("Truck");  // the menu camera looks at the truck on show
      *displays[k] = &truck;
      if (k == 0) continue;
      // Lock icon with the price, over each truck that must be bought.
      Object& lock = makeObject(e_, "lockButton" + std::to_string(k), &truck);
      lock.add<engine::Image>().sprite = "lock";
      makeObject(e_, "Price", &lock)
          .add<engine::Text>(std::to_string(data_.truckPrices[static_cast<size_t>(k)]));
      (k == 1 ? menu_->lockButton1 : menu_->lockButton2) = &lock;
    }
    Object& wheel = makeObject(e_, "DisplayWheel", &set);
    wheel.transform().setPosition({3.0f, 0.5f, 2.0f});
    wheel.add<carRotatio>();
    // The menu camera sways between these at 50 units a second: about 4.4 s from one to the
    // other, then a short rest before it turns back at the next 5 s mark.
    Object& p1 = makeObject(e_, "pos1", &set);
    p1.setTag("pos1");
    p1.transform().setPosition({-110.0f, 25.0f, -60.0f});
    Object& p2 = makeObject(e_, "pos2", &set);
    p2.setTag("pos2");
    p2.transform().setPosition({110.0f, 25.0f, -60.0f});
    pos1_ = &p1;
    pos2_ = &p2;
  }

  void cameras() {
    Object& menuCamera = makeObject(e_, "MenuCamera", nullptr);
    menuCamera.transform().setPosition({0.0f, 25.0f, -60.0f});
    startcamera& sway = menuCamera.add<startcamera>();
    sway.pos1 = pos1_;
    sway.pos2 = pos2_;

    Object& orbit = makeObject(e_, "ShowroomCamera", nullptr);
    orbit.transform().setEulerAngles({15.0f, 0.0f, 0.0f});
    orbit.add<TouchCam>().rotationSpeed = data_.showroomRotationSpeed;

    Object& sky = makeObject(e_, "Sky", nullptr);
    sky.add<CloudRotation>();

    ShowroomObjects looks{pos1_->parent(),
                          {menu_->Truck1.get(), menu_->Truck2.get(), menu_->Truck3.get()},
                          &menuCamera,
                          &orbit,
                          &sky};
    addShowroomLooks(e_, looks);
  }

  void adTestPanel() {
    if (adTestPanelEnabled()) addAdTestPanel(e_, canvas_);
  }

  void check() {
    std::string missing;
    for (const std::string& f : menu_->missingFields()) missing += " mainmenu." + f;
    for (const std::string& f : carousel_->missingFields()) missing += " LevelCarousel." + f;
    if (missing.empty()) return;
    menu_->setEnabled(false);
    carousel_->setEnabled(false);
    throw std::runtime_error("menu scene is missing required objects:" + missing);
  }

  engine::Engine& e_;
  const MenuSceneData& data_;
  StoreLinks links_;
  ScreenElements screen_;
  mainmenu* menu_ = nullptr;
  LevelCarousel* carousel_ = nullptr;
  Object* canvas_ = nullptr;
  Object* pos1_ = nullptr;
  Object* pos2_ = nullptr;
};

}  // namespace

void buildMenuScene(engine::Engine& engine) {
  MenuSceneDataParse data = loadMenuSceneData();
  if (!data.value) throw std::runtime_error(data.error);
  MenuBuilder(engine, *data.value, storeLinksOrNone(), engine::ScreenLayout::load(kLayoutFile))
      .build();
}

}  // namespace scenes
