#pragma once
// What the menu hands over to a level and takes back from it: the level and truck chosen,
// the countdown left, the aeroplane scheme and whether the menu opens on the level carousel
// next. The values are the menu controller's class-wide values (mainmenu::currentlevel and
// the rest); the level reads and writes them through these pointers, which the scene
// registration points at them. Until then each points at a value of its own, so a level
// component made on its own still runs.

struct MenuHandOver {
  int* level;            // level 1..15 chosen in the carousel (mainmenu::currentlevel)
  int* truck;            // showroom index of the chosen truck (mainmenu::currentTruck)
  float* timeLeft;       // seconds left on the countdown (mainmenu::currenttimeoflevel)
  bool* planeJoystick;   // the saved aeroplane scheme is 0 (mainmenu::IsControl)
  int* planeScheme;      // aeroplane scheme 0..1 (mainmenu::planecontrolindex)
  bool* openOnCarousel;  // open the menu on the carousel (mainmenu::levleselect)
};
