/*
 * Scans the listed cameras once; the strict comparison keeps the earlier of equal depths.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace engine {

Camera* activeCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera& c : engine.each<Camera>())
    if (!best || c.depth > best->depth) best = &c;
  return best;
}

}  // namespace engine
