#pragma once
// The boot scene's controller: opens the main menu with the held-back load, 0.5 s after its
// start plus a 0.6 s wait, so the menu takes over 1.1 s after boot at the earliest.

#include "flow/held_back_load.h"
#include "platform/core/component.h"

class Loading : public engine::Component, public HeldBackLoad {
 public:
  static constexpr float kCallDelay = 0.5f;
  static constexpr float kWait = 0.6f;
  static constexpr int kMenuScene = 1;

  void LoadMainMenu();

  void onStart() override;
  void onFrame() override;
  std::span<const engine::Method> methods() const override;
};
