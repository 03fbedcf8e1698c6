// The unit meshes: every triangle faces out of its shape, agrees with its vertex normals, and
// shows with the front-face winding backends cull by when a camera outside looks at it.

#include "platform/render/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/view_matrix.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::render::MeshData;

struct MeshCase {
  std::string name;
  MeshData mesh;
  bool closed;  // a solid round the origin (not a flat card)
};

std::vector<MeshCase> allMeshes() {
  using engine::PrimitiveShape;
  using engine::render::primitiveMesh;
  return {
      {"box", primitiveMesh(PrimitiveShape::Box), true},
      {"sphere", primitiveMesh(PrimitiveShape::Sphere), true},
      {"cylinder", primitiveMesh(PrimitiveShape::Cylinder), true},
      {"cone", primitiveMesh(PrimitiveShape::Cone), true},
      {"capsule 1:1", primitiveMesh(PrimitiveShape::Capsule, 1.0f), true},
      {"capsule 2:1", primitiveMesh(PrimitiveShape::Capsule, 2.0f), true},
      {"capsule 5:1", primitiveMesh(PrimitiveShape::Capsule, 5.0f), true},
      {"plane", primitiveMesh(PrimitiveShape::Plane), false},
      {"sprite quad", engine::render::spriteQuad(), false},
  };
}

/// Twice the signed area of the triangle on screen, in device units: positive when it turns
/// counter-clockwise there.
float screenTurn(Vec3 a, Vec3 b, Vec3 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(Meshes, EveryTriangleFacesOutAlongItsNormalsAndShowsAsAFrontFace) {
  for (const MeshCase& m : allMeshes()) {
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.mesh.indices.empty());
    ASSERT_EQ(m.mesh.indices.size() % 3, 0u);
    int checked = 0;
    for (size_t i = 0; i < m.mesh.indices.size(); i += 3) {
      const auto& va = m.mesh.vertices.at(m.mesh.indices[i]);
      const auto& vb = m.mesh.vertices.at(m.mesh.indices[i + 1]);
      const auto& vc = m.mesh.vertices.at(m.mesh.indices[i + 2]);
      const Vec3 turn = cross(vb.position - va.position, vc.position - va.position);
      if (turn.length() < 1e-7f) continue;  // the rings that close a sphere at its poles
      ++checked;
      const Vec3 face = turn.normalized();
      const Vec3 centroid = (va.position + vb.position + vc.position) / 3.0f;
      SCOPED_TRACE("triangle " + std::to_string(i / 3));
      for (const auto* v : {&va, &vb, &vc}) EXPECT_GT(dot(face, v->normal), 0.0f);
      if (m.closed) {
        EXPECT_GT(dot(face, centroid), 0.0f) << "faces into the shape";
      }

      // A camera two units out along the normals, looking back at the triangle.
      const Vec3 n = (va.normal + vb.normal + vc.normal).normalized();
      const Vec3 eye = centroid + n * 2.0f;
      const Vec3 upHint = std::abs(n.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
      const auto viewProjection =
          engine::render::multiply(engine::render::projection(60, 1, 0.01f, 10),
                                   engine::render::viewMatrix(eye, Quat::lookRotation(-n, upHint)));
      Vec3 a, b, c;
      ASSERT_TRUE(engine::render::toDevice(viewProjection, va.position, a));
      ASSERT_TRUE(engine::render::toDevice(viewProjection, vb.position, b));
      ASSERT_TRUE(engine::render::toDevice(viewProjection, vc.position, c));
      const float onScreen = screenTurn(a, b, c);
      EXPECT_EQ(onScreen < 0, engine::render::kFrontFacesClockwise) << onScreen;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(Meshes, KeysNameTheirShapeAndCapsulesKeepTheirProportions) {
  using engine::PrimitiveShape;
  using engine::render::meshFor;
  using engine::render::meshKey;
  for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                           PrimitiveShape::Plane, PrimitiveShape::Cone}) {
    const MeshData direct = engine::render::primitiveMesh(s);
    const MeshData keyed = meshFor(meshKey(s, 3.0f));
    EXPECT_EQ(keyed.vertices.size(), direct.vertices.size()) << static_cast<int>(s);
    EXPECT_EQ(keyed.indices, direct.indices) << static_cast<int>(s);
  }
  // Capsules of other proportions are other meshes; ones within a quarter step share one.
  EXPECT_NE(meshKey(PrimitiveShape::Capsule, 2.0f), meshKey(PrimitiveShape::Capsule, 3.0f));
  EXPECT_EQ(meshKey(PrimitiveShape::Capsule, 2.0f), meshKey(PrimitiveShape::Capsule, 2.05f));
  // The caps of a 3:1 capsule reach its top and bottom at y = +-0.5 and its sides at x = 0.5.
  float top = -1, side = 0;
  for (const auto& v : meshFor(meshKey(PrimitiveShape::Capsule, 3.0f)).vertices) {
    top = std::max(top, v.position.y);
    side = std::max(side, v.position.x);
  }
  EXPECT_NEAR(top, 0.5f, 1e-4f);
  EXPECT_NEAR(side, 0.5f, 1e-4f);
  EXPECT_EQ(meshFor(engine::render::kSpriteQuad).indices, engine::render::spriteQuad().indices);
}

}  // namespace
