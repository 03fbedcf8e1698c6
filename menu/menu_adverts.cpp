// The menu's advert calls. The advertising controller may be absent (a test, a scene run on
// its own); then the calls do nothing.

#include "ads/ad_manager.h"
#include "menu/main_menu.h"

void mainmenu::bannerOn() {
  if (auto* ads = AdManager::Instance.get()) ads->ShowFB_Banner();
}

void mainmenu::bannerOff() {
  if (auto* ads = AdManager::Instance.get()) ads->HideFB_Banner();
}

void mainmenu::sequence(int sequenceId) {
  if (auto* ads = AdManager::Instance.get()) ads->ShowSequence(sequenceId);
}
