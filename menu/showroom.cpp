// The truck showroom on the menu controller: paging through the three trucks, buying the
// ones not owned with coins and choosing one to drive. Each frame the lock icon of an owned
// truck is hidden (nothing shows it again) and exactly one of play and buy is shown: play
// when the truck on show is owned.

#include "flow/saved_progress.h"
#include "menu/level_carousel.h"
#include "menu/main_menu.h"
#include "platform/core/log.h"

namespace {
void setShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->setActive(shown);
}
}  // namespace

void mainmenu::showroomStart() {
  Truckindex = 0;
  hideLocksOfOwnedTrucks();
}

void mainmenu::showroomRefresh() {
  hideLocksOfOwnedTrucks();
  showPlayOrBuy();
  showTruckOnDisplay();
}

void mainmenu::hideLocksOfOwnedTrucks() {
  const engine::Ref<engine::Object>* locks[] = {&lockButton1, &lockButton2};
  for (int truck = 1; truck <= 2; ++truck) {
    if (!SavedProgress::truckOwned(engine(), truck)) continue;
    setShown(*locks[truck - 1], false);
    setShown(playButtonTruck, true);
    setShown(BuyButton, false);
  }
}

void mainmenu::showPlayOrBuy() {
  const bool owned = SavedProgress::truckOwned(engine(), Truckindex);
  setShown(playButtonTruck, owned);
  setShown(BuyButton, !owned);
}

void mainmenu::showTruckOnDisplay() {
  setShown(Truck1, Truckindex == 0);
  setShown(Truck2, Truckindex == 1);
  setShown(Truck3, Truckindex == 2);
}

void mainmenu::leftRight(const std::string& indx) {
  if (!shown(TruckSelectionPanel)) return;
  if (indx == "right") {
    clickOnAdio();
    ++Truckindex;
  } else if (indx == "left") {
    clickOnAdio();
    --Truckindex;
  } else {
    return;
  }
  if (Truckindex > kTruckCount - 1)
    Truckindex = 0;
  else if (Truckindex < 0)
    Truckindex = kTruckCount - 1;

  engine::Object& parent = *Trucks;
  for (engine::Object* child : parent.children()) child->setActive(false);
  if (engine::Object* onShow = parent.child(static_cast<size_t>(Truckindex)))
    onShow->setActive(true);
  showPlayOrBuy();
}

void mainmenu::purchase() {
  if (Truckindex < 0 || static_cast<size_t>(Truckindex) >= TruckPrices.size()) {
    engine::log::error("mainmenu: no price for truck " + std::to_string(Truckindex));
    return;
  }
  const int price = TruckPrices[static_cast<size_t>(Truckindex)];
  if (SavedProgress::buyTruck(engine(), Truckindex, price)) {
    refreshScore();
    hideLocksOfOwnedTrucks();
  } else {
    transition(&mainmenu::TruckSelectionPanel, &mainmenu::notEnoughCoinsPanel);
    bannerOn();
  }
}

void mainmenu::Truckselection() {
  clickOnAdio();
  currentTruck = Truckindex;
  LevelCarousel::levelscroll = true;
  hide(settingPanel);
  hide(mainPanel);
  hide(quitPanel);
  transition(&mainmenu::TruckSelectionPanel, &mainmenu::LevelSelectionPanel);
  bannerOn();
}
