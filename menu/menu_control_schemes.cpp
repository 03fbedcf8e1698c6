// The menu's half of the control schemes: reading the saved schemes at menu start, marking
// them on the settings panel and the five choice handlers. The menu's handlers only save the
// choice; the gameplay scene applies it to the vehicle and the aeroplane input.

#include <array>

#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "menu/scheme_marking.h"

void mainmenu::loadControlSchemes() {
  IsControl = SavedProgress::planeControl(engine()) == 0;
  planecontrolindex = IsControl ? 0 : 1;
  const int truck = SavedProgress::truckControl(engine());
  if (truck >= 0 && truck <= 2) Truckcontrolindex = truck;
}

void mainmenu::markControlSchemes() {
  const std::array<engine::Ref<engine::Button>, 2> plane = {planeAccelbtn, planeTiltbtn};
  markScheme(plane, planecontrolindex);
  const std::array<engine::Ref<engine::Button>, 3> truck = {SteerButton, AccelerometeButton,
                                                            TiltButton};
  markScheme(truck, Truckcontrolindex);
}

void mainmenu::chooseTruckScheme(int scheme) {
  clickOnAdio();
  Truckcontrolindex = scheme;
  transition(&mainmenu::settingPanel, &mainmenu::mainPanel);
  engine::prefs(engine()).setInt(SavedProgress::kTruckControl, scheme);
  bannerOn();
}

void mainmenu::choosePlaneScheme(int scheme) {
  clickOnAdio();
  planecontrolindex = scheme;
  transition(&mainmenu::settingPanel, &mainmenu::mainPanel);
  engine::prefs(engine()).setInt(SavedProgress::kPlaneControl, scheme);
  bannerOn();
}

void mainmenu::Steer() { chooseTruckScheme(0); }
void mainmenu::Accelerometer() { chooseTruckScheme(1); }
void mainmenu::tilt() { chooseTruckScheme(2); }
void mainmenu::AeroAccell() { choosePlaneScheme(0); }
void mainmenu::AeroTilt() { choosePlaneScheme(1); }
