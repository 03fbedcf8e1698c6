// AdManager: the mediation SDK's banner, created at most once per run.

#include "ads/ad_manager.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/core/engine.h"

void AdManager::initializeAppBanner() {
  if (initFB_Banner) return;
  engine::MediationSdk& sdk = mediation();
  sdk.createBanner(AppBannerID, engine::BannerPosition::TopLeft);
  sdk.setBannerBackgroundColor(AppBannerID, engine::Color{0, 0, 0, 0});
  initFB_Banner = true;
}

void AdManager::ShowFB_Banner() {
  if (!advertisingOn() || !IsInternetAvailable()) return;
  // Banner-on never fails its caller: an error is logged and goes no further.
  try {
    initializeAppBanner();
    mediation().showBanner(AppBannerID);
  } catch (...) {
    engine().reportError(*this, "ShowFB_Banner", std::current_exception());
  }
}

void AdManager::HideFB_Banner() {
  if (!advertisingOn()) return;
  mediation().hideBanner(AppBannerID);
}
