#pragma once
// A flat picture in the world: a quad of `size` world units in the object's local x/y
// plane (the object's scale applies on top), showing the picture `sprite` tinted by
// `color`. The colour's alpha fades it, which is what tweens animate. An empty sprite name
// draws a plain quad in the colour.

#include <string>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

class SpriteRenderer : public Component, public Listed<SpriteRenderer> {
 public:
  Color color;
  std::string sprite;  // picture name under assets/pictures, without extension
  Vec2 size{1.0f, 1.0f};
  bool billboard = false;  // always faces the camera
};

}  // namespace engine
