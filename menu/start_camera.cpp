/*
 * Moves the menu camera a limited step each frame towards one of two tagged points, after turning
 * it to the tagged truck. A countdown flips the target, and a missing object is reported once
 * while the rest of the frame's work goes on.
 */
#include "menu/start_camera.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace {
/// `current` moved towards `target` by at most `maxDistance`, never past it.
engine::Vec3 moveTowardsPoint(engine::Vec3 current, engine::Vec3 target, float maxDistance) {
  const engine::Vec3 delta = target - current;
  const float length = delta.length();
  // Within reach, the target itself is returned: at speed 50 and a 0.02 s frame the step is 1
  // unit, so a point 0.4 away is hit exactly. This also keeps a zero length out of the division.
  if (length <= maxDistance || length <= 0.0f) return target;
  return current + delta * (maxDistance / length);
}
}  // namespace

void startcamera::onStart() { moveTowards(pos1); }

void startcamera::onFrame() {
  engine::Engine& e = engine();
  direction = e.findWithTag("Truck");
  pos1 = e.findWithTag("pos1");
  pos2 = e.findWithTag("pos2");

  if (engine::Object* look = direction.get())
    transform().lookAt(look->transform().position());
  else
    warnMissing("Truck", warnedTruck_);

  timer -= e.clock().deltaTime();
  if (timer <= 0.0f) {
    moveleft = !moveleft;
    timer = kSwitchSeconds;
  }
  moveTowards(moveleft ? pos1 : pos2);
}

void startcamera::moveTowards(const engine::Ref<engine::Object>& point) {
  engine::Object* p = point.get();
  if (!p) {
    // Compares addresses, so callers must pass the member itself and not a copy.
    if (&point == &pos1)
      warnMissing("pos1", warnedPos1_);
    else
      warnMissing("pos2", warnedPos2_);
    return;
  }
  const float step = movingSpeed * engine().clock().deltaTime();
  transform().setPosition(
      moveTowardsPoint(transform().position(), p->transform().position(), step));
}

void startcamera::warnMissing(const char* tag, bool& warned) {
  if (warned) return;
  warned = true;
  engine::log::warning(std::string("startcamera: no active object tagged \"") + tag + "\"; " +
                       object().path() + " waits for one");
}
