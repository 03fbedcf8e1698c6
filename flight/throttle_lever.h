#pragma once
// The on-screen throttle bar as a lever: every physics step it writes the throttle axis
// ("Vertical") so that the flight model's throttle moves towards the bar's value as fast as
// the model lets it (full axis while far off, less as it closes in), and holds it there.
// The flight model itself only knows a rate of change; this is what makes the bar's place
// the throttle a player sees. Put it on the aeroplane before its input component, so the
// axis it writes reaches the same step.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/scrollbar.h"

class AeroplaneController;

class ThrottleLever : public engine::Component {
 public:
  /// The on-screen throttle bar.
  engine::Ref<engine::Scrollbar> bar;

  void onStart() override;
  void onPhysicsStep() override;

 private:
  engine::Ref<AeroplaneController> plane_;
};
