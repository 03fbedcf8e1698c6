#pragma once
// A static triangle mesh (roads, ramps, bridges). Meshes never move with a rigid body: one
// under a rigid body is left out of the world with a warning.

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ShapeKind::Mesh) {}
  const std::shared_ptr<const TriangleMesh>& mesh() const { return shapeDesc().mesh; }
  /// Takes the mesh; it must hold at least one triangle and only indices into its vertices.
  void setMesh(TriangleMesh mesh) {
    setMesh(std::make_shared<const TriangleMesh>(std::move(mesh)));
  }
  void setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    setShape(&ShapeDesc::mesh, std::move(mesh));
  }
};

}  // namespace engine
