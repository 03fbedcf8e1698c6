#pragma once
// The advert test panel's component: one handler per button, each acting on
// AdManager::Instance, plus reloading the boot or the menu scene. It has no state. Nothing
// in the game calls it; its handlers are also listed by name (methods()).

#include <span>

#include "platform/core/component.h"

class Testing : public engine::Component {
 public:
  void ShowBannerTop();
  void HideBanner();
  void ShowAd1();
  void ShowAd2();
  void ShowAd3();
  void ShowAd4();
  void ShowAd5();
  void ShowAd6();
  void ShowAd7();
  void ShowAd8();
  /// Loads scene 0, the boot scene, at once.
  void Reload();
  /// Loads scene 1, the main menu, at once.
  void load();

  std::span<const engine::Method> methods() const override;

 private:
  void showSequence(int sequenceId);
};
