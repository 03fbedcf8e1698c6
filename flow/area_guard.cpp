#include "flow/area_guard.h"

#include "flow/player_script.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

bool AreaGuard::contains(float x, float y, float z) const {
  // Written so that a position that is not a number counts as outside.
  return x >= minX && x <= maxX && z >= minZ && z <= maxZ && y >= floor;
}

void AreaGuard::onFrame() {
  PlayerScript* rules = PlayerScript::instance.get();
  if (!rules || !rules->object().activeInHierarchy()) return;
  const engine::Vec3 p = rules->object().transform().position();
  if (!contains(p.x, p.y, p.z)) rules->leftArea();
}
