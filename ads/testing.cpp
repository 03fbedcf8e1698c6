/*
 * Turns button presses into calls on the live advertising controller or into scene loads. The
 * advert handlers ask controller() anew at each press, so no pointer is held between presses;
 * without a controller they log a warning and do nothing else.
 */
#include "ads/testing.h"

#include "ads/ad_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
// These repeat the scene indices as plain numbers, so a change in the scene order has to be made
// here too.
constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;

/// The live controller, or null (with a log line) when there is none.
AdManager* controller() {
  AdManager* manager = AdManager::Instance.get();
  if (!manager) engine::log::warning("Testing: there is no advertising controller");
  return manager;
}
}  // namespace

void Testing::ShowBannerTop() {
  if (AdManager* m = controller()) m->ShowFB_Banner();
}

void Testing::HideBanner() {
  if (AdManager* m = controller()) m->HideFB_Banner();
}

void Testing::showSequence(int sequenceId) {
  if (AdManager* m = controller()) m->ShowSequence(sequenceId);
}

// Buttons count from 1 and sequences from 0: ShowAd3 asks for sequence 2.
void Testing::ShowAd1() { showSequence(0); }
void Testing::ShowAd2() { showSequence(1); }
void Testing::ShowAd3() { showSequence(2); }
void Testing::ShowAd4() { showSequence(3); }
void Testing::ShowAd5() { showSequence(4); }
void Testing::ShowAd6() { showSequence(5); }
void Testing::ShowAd7() { showSequence(6); }
void Testing::ShowAd8() { showSequence(7); }

void Testing::Reload() { engine().loadScene(kBootScene); }

void Testing::load() { engine().loadScene(kMenuScene); }

std::span<const engine::Method> Testing::methods() const {
  // The list is static because the returned span only points at it. A new handler must be added
  // here to be listed by name.
  static constexpr engine::Method list[] = {
      engine::method<&Testing::ShowBannerTop>("ShowBannerTop"),
      engine::method<&Testing::HideBanner>("HideBanner"),
      engine::method<&Testing::ShowAd1>("ShowAd1"),
      engine::method<&Testing::ShowAd2>("ShowAd2"),
      engine::method<&Testing::ShowAd3>("ShowAd3"),
      engine::method<&Testing::ShowAd4>("ShowAd4"),
      engine::method<&Testing::ShowAd5>("ShowAd5"),
      engine::method<&Testing::ShowAd6>("ShowAd6"),
      engine::method<&Testing::ShowAd7>("ShowAd7"),
      engine::method<&Testing::ShowAd8>("ShowAd8"),
      engine::method<&Testing::Reload>("Reload"),
      engine::method<&Testing::load>("load"),
  };
  return list;
}
