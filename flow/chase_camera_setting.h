#pragma once
// The chase camera as the level sees it: the distances a level file gives it at level start
// and after loading go to whatever component on the camera object takes them. The level
// controller finds it there by this interface, so it needs nothing of the camera itself.

#include "flow/level_rules.h"

class ChaseCameraSetting {
 public:
  virtual ~ChaseCameraSetting() = default;
  /// Takes `values` from the next frame on.
  virtual void setChaseValues(const ChaseCameraValues& values) = 0;
};
