#pragma once
// Unit meshes of the primitive shapes, built once: each fits the shape's size convention
// of ShapeRenderer when scaled by the renderer's size (a unit box from -0.5 to 0.5, a sphere
// of diameter 1, cylinders, capsules and cones of diameter 1 and height 1 along y, a 1 x 1
// plane facing +y). Capsules scale their caps with the diameter (see scene_pass.cpp).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/shape_renderer.h"

namespace engine::gl {

struct MeshVertex {
  Vec3 position, normal;
  float u = 0, v = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

/// The unit mesh of `shape`; `capsuleAspect` is height / diameter for capsules.
MeshData primitiveMesh(PrimitiveShape shape, float capsuleAspect = 2.0f);

}  // namespace engine::gl
