/*
 * Holds a triangle mesh by shared pointer, so a caller may share one; setting it stores it before
 * reporting the change.
 */
#include "platform/physics/mesh_collider.h"

namespace engine {

void MeshCollider::setMesh(TriangleMesh mesh) {
  setMesh(std::make_shared<const TriangleMesh>(std::move(mesh)));
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

ShapeDesc MeshCollider::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  d.mesh = mesh_;
  return d;
}

}  // namespace engine
