/*
 * Scales the turn by frame time: at 3 degrees per second, half a second gives 1.5.
 */
#include "menu/cloud_rotation.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

void CloudRotation::onFrame() {
  transform().rotate({0.0f, planetSpeedRotation * engine().clock().deltaTime(), 0.0f},
                     engine::Space::Self);
}
