#pragma once
// The menu camera: sways between the points tagged "pos1" and "pos2" while looking at the
// object tagged "Truck". It heads for pos2 for the first 5 seconds, then changes target
// every 5 seconds. All three objects are looked up anew every frame, so moving or replacing
// them takes effect at once.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

class startcamera : public engine::Component {
 public:
  static constexpr float kSwitchSeconds = 5.0f;

  engine::Ref<engine::Object> pos1;  // set by the scene, then looked up every frame
  engine::Ref<engine::Object> pos2;
  engine::Ref<engine::Object> direction;  // what the camera looks at
  float timer = kSwitchSeconds;           // seconds until the camera turns to the other point
  bool moveleft = false;                  // true: towards pos1; false: towards pos2
  float movingSpeed = 50.0f;              // world units per second

  void onStart() override;
  void onFrame() override;

 private:
  void moveTowards(const engine::Ref<engine::Object>& point);
  void warnMissing(const char* tag, bool& warned);

  bool warnedTruck_ = false, warnedPos1_ = false, warnedPos2_ = false;
};
