#pragma once
// What a collider's shape is, in the collider's own units; the world applies the object's
// scale when it builds the shape. Mesh and height data are shared and never change once
// handed over, so a shape can be rebuilt from them at any time.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/height_grid.h"
#include "platform/core/math.h"

namespace engine {

/// A triangle soup: three indices into `vertices` per triangle.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int32_t> indices;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh, HeightField };

/// Axis of a capsule, in the collider's local space.
enum class CapsuleAxis : uint8_t { X, Y, Z };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size = Vec3::one();                   // box: full edge lengths
  float radius = 0.5f;                       // sphere, capsule
  float height = 2.0f;                       // capsule: end to end, caps included
  CapsuleAxis axis = CapsuleAxis::Y;         // capsule
  std::shared_ptr<const TriangleMesh> mesh;  // mesh
  std::shared_ptr<const HeightGrid> grid;    // height field
};

}  // namespace engine
