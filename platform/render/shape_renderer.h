#pragma once
// The look of an object as a primitive shape: what the drawing backend draws for it, as
// data only. The shape is centred on the object and sized in the object's local units, so
// the object's scale applies on top:
//   Box       size = full edge lengths;
//   Sphere    size.x = diameter;
//   Cylinder, Capsule, Cone   size.x = diameter, size.y = height along local y;
//   Plane     size.x by size.z, facing +y.
// A colour with alpha below 1 draws translucent.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/math.h"

namespace engine {

enum class PrimitiveShape : uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Cone };

/// How a surface takes the light: lit by the scene's light, glowing in its own colour, or
/// drawn as water (translucent, with a moving sheen where the backend can).
enum class Surface : uint8_t { Lit, Unlit, Water };

class ShapeRenderer : public Component, public Listed<ShapeRenderer> {
 public:
  ShapeRenderer() = default;
  ShapeRenderer(PrimitiveShape s, Vec3 extents, Color c, Surface surf = Surface::Lit)
      : shape(s), size(extents), color(c), surface(surf) {}

  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 size = Vec3::one();
  Color color;
  Surface surface = Surface::Lit;
};

}  // namespace engine
