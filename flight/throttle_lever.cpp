#include "flight/throttle_lever.h"

#include "flight/aeroplane_controller.h"
#include "flight/aeroplane_user_control_4axis.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"

void ThrottleLever::onStart() { plane_ = object().get<AeroplaneController>(); }

void ThrottleLever::onPhysicsStep() {
  AeroplaneController* plane = plane_.get();
  engine::Scrollbar* lever = bar.get();
  if (!plane || !lever) return;
  // The axis that closes the gap in one step, within the axis' range; a step or a change
  // speed of 0 can close nothing, so the axis then stands still.
  const float perStep = plane->m_ThrottleChangeSpeed * engine().clock().deltaTime();
  const float gap = lever->value() - plane->Throttle();
  const float axis = perStep > 0.0f ? engine::clamp(gap / perStep, -1.0f, 1.0f) : 0.0f;
  engine().use<engine::Axes>().set(AeroplaneUserControl4Axis::kThrottleAxis, axis);
}
