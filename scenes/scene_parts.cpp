/*
 * Makes objects under a parent through the engine and returns them by reference, so a caller can
 * go on setting up what it was given.
 */
#include "scenes/scene_parts.h"

namespace scenes {

engine::Object& makeObject(engine::Engine& e, const std::string& name, engine::Object* parent,
                           bool shown) {
  engine::Object& o = e.createObject(name, parent);
  if (!shown) o.setActive(false);
  return o;
}

engine::Object& shapePart(engine::Engine& e, engine::Object& parent, const std::string& name,
                          engine::Vec3 local, engine::PrimitiveShape shape, engine::Vec3 size,
                          engine::Color color, engine::Vec3 euler) {
  engine::Object& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(local);
  // A zero turn, the default, is skipped and leaves the rotation the object was created with.
  if (euler != engine::Vec3{}) o.transform().setLocalEulerAngles(euler);
  o.add<engine::ShapeRenderer>(shape, size, color);
  return o;
}

}  // namespace scenes
