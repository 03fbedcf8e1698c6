#pragma once
// Unit meshes of the primitive shapes, built once by each backend: each fits the shape's size
// convention of ShapeRenderer when scaled by the renderer's size (a unit box from -0.5 to 0.5,
// a sphere of diameter 1, cylinders, capsules and cones of diameter 1 and height 1 along y,
// a 1 x 1 plane facing +y), and the sprites' quad. Capsules scale their caps with the
// diameter, so each proportion has its own mesh.
//
// Every triangle turns counter-clockwise about its outward normal: (b - a) x (c - a) points
// out of the shape (see kFrontFacesClockwise for how that shows on screen).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/shape_renderer.h"

namespace engine::render {

struct MeshVertex {
  Vec3 position, normal;
  float u = 0, v = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

/// Which unit mesh a draw uses: a primitive shape (with its capsule proportions) or the
/// sprite quad. Backends build and keep one mesh per key.
using MeshKey = int;
inline constexpr MeshKey kSpriteQuad = -1;

/// The key of `shape`; `capsuleAspect` (height / diameter) matters to capsules only.
MeshKey meshKey(PrimitiveShape shape, float capsuleAspect);
/// The unit mesh a key names.
MeshData meshFor(MeshKey key);

/// The unit mesh of `shape`; `capsuleAspect` is height / diameter for capsules.
MeshData primitiveMesh(PrimitiveShape shape, float capsuleAspect = 2.0f);
/// The sprite quad: 1 x 1 in the x/y plane, facing -z (towards a camera looking at it).
MeshData spriteQuad();

}  // namespace engine::render
