/*
 * Turns by speed times frame time, whatever the frame rate.
 */
#include "menu/car_rotatio.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

void carRotatio::onFrame() {
  transform().rotate({speed * engine().clock().deltaTime(), 0.0f, 0.0f}, engine::Space::Self);
}
