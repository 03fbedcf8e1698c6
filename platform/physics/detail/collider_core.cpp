/*
 * Turns a collider's description into a Bullet shape and, where wanted, wraps that shape in a
 * collision object. A build checks and fills local variables first and swaps them into the members
 * only on success. The object holds a bare pointer to the shape, and mesh and height shapes hold
 * bare pointers into the vectors, so these must outlive their users. Creating an object therefore
 * needs a successful build first.
 */
#include "platform/physics/detail/collider_core.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/materials.h"

namespace engine::detail {
namespace {

constexpr float kMaxMargin = 0.04f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// Always returns false, so a failed check in buildShape can log and leave in one statement.
bool refuse(const Collider& c, const std::string& why) {
  log::error(c.description() + ": " + why + "; the collider stays out of the physics world");
  return false;
}

float axisOf(Vec3 v, CapsuleAxis a) {
  return a == CapsuleAxis::X ? v.x : a == CapsuleAxis::Y ? v.y : v.z;
}

// The larger scale of the two axes across the capsule: for axis Y and scale (2, 5, 3) it gives 3.
float acrossOf(Vec3 v, CapsuleAxis a) {
  switch (a) {
    case CapsuleAxis::X: return std::max(v.y, v.z);
    case CapsuleAxis::Y: return std::max(v.x, v.z);
    case CapsuleAxis::Z: return std::max(v.x, v.y);
  }
  return 0;
}

}  // namespace

ColliderCore::ColliderCore(Collider& owner) : owner_(&owner) {}

// The object goes first because it still points at the shape.
ColliderCore::~ColliderCore() {
  dropObject();
  dropShape();
}

// Leaves object_ alone, so an own object must be dropped or given another shape before it is used
// again. builtScale_ also keeps its value.
void ColliderCore::dropShape() {
  shape_.reset();
  meshArrays_.reset();
  vertices_.clear();
  indices_.clear();
  heights_.clear();
  shapeOffset_ = Vec3{};
  concave_ = false;
}

bool ColliderCore::buildShape(Vec3 scale) {
  // Built aside and swapped in at the end, so a collision object may keep the old shape
  // until the new one is ready (and keeps it when the new one is refused).
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::vector<float> vertices, heights;
  std::vector<int32_t> indices;
  Vec3 offset;
  bool concave = false;
  // The one member written before the checks, so a refused scale is remembered too.
  builtScale_ = scale;
  const ShapeDesc& d = owner_->shapeDesc();
  // Sizes use the absolute scale, so a mirrored axis still gives positive extents; mesh vertices
  // below take the signed scale.
  const Vec3 s = absolute(scale);
  switch (d.kind) {
    case ShapeKind::Box: {
      const Vec3 half = engine::scale(s, d.size) * 0.5f;
      // Written as a negated "greater than", which a NaN also fails.
      if (!finite(half) || !(half.x > 0 && half.y > 0 && half.z > 0))
        return refuse(*owner_, "box size must be above 0 on every axis");
      auto box = std::make_unique<btBoxShape>(toBullet(half));
      // Bullet keeps the margin inside the box; thin boxes need a thin margin.
      box->setMargin(std::min(kMaxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere: {
      const float r = d.radius * largest(s);
      if (!std::isfinite(r) || !(r > 0)) return refuse(*owner_, "sphere radius must be above 0");
      shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeKind::Capsule: {
      const float r = d.radius * acrossOf(s, d.axis);
      const float h = d.height * axisOf(s, d.axis);
      if (!std::isfinite(r) || !std::isfinite(h) || !(r > 0) || h < 0)
        return refuse(*owner_, "capsule radius must be above 0 and height not below 0");
      // The described height includes both caps, while Bullet wants only the straight part: radius
      // 0.5 and height 2 give 1. Height 0.8 with that radius leaves nothing straight and becomes a
      // sphere, so the result is then taller than described.
      const float straight = std::max(0.0f, h - 2.0f * r);
      if (straight == 0.0f) {
        shape = std::make_unique<btSphereShape>(r);
      } else if (d.axis == CapsuleAxis::X) {
        shape = std::make_unique<btCapsuleShapeX>(r, straight);
      } else if (d.axis == CapsuleAxis::Y) {
        shape = std::make_unique<btCapsuleShape>(r, straight);
      } else {
        shape = std::make_unique<btCapsuleShapeZ>(r, straight);
      }
      break;
    }
    case ShapeKind::Mesh: {
      const TriangleMesh* m = d.mesh.get();
      if (!m || m->indices.empty() || m->indices.size() % 3 != 0)
        return refuse(*owner_, "mesh needs at least one triangle, three indices each");
      const auto count = static_cast<int32_t>(m->vertices.size());
      // Bullet does not check indices itself, so a bad one would read outside the vertex array.
      // With no vertices, count is 0 and any index is refused.
      for (int32_t i : m->indices)
        if (i < 0 || i >= count)
          return refuse(*owner_, "mesh index " + std::to_string(i) + " is out of range");
      vertices.reserve(m->vertices.size() * 3);
      for (Vec3 v : m->vertices) {
        const Vec3 p = engine::scale(scale, v);
        if (!finite(p)) return refuse(*owner_, "mesh vertex is not a number");
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
      }
      indices = m->indices;
      // This array stores only pointers and strides, which is why the indices and scaled vertices
      // are copied into vectors the collider owns. The reserve above covers every vertex, and
      // nothing may resize either vector from here on.
      meshArrays = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(indices.size() / 3), indices.data(),
          static_cast<int>(3 * sizeof(int32_t)), count, vertices.data(),
          static_cast<int>(3 * sizeof(float)));
      shape = std::make_unique<btBvhTriangleMeshShape>(meshArrays.get(), true);
      concave = true;
      break;
    }
    case ShapeKind::HeightField: {
      const HeightGrid* g = d.grid.get();
      if (!g || g->columns < 2 || g->rows < 2 ||
          g->heights.size() != static_cast<size_t>(g->columns) * static_cast<size_t>(g->rows) ||
          !(g->spacingX > 0) || !(g->spacingZ > 0))
        return refuse(
            *owner_,
            "height field needs at least 2 x 2 points, one height each, and spacings above 0");
      if (!std::all_of(g->heights.begin(), g->heights.end(),
                       [](float h) { return std::isfinite(h); }))
        return refuse(*owner_, "height field height is not a number");
      heights = g->heights;
      const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
      // Bullet reads the heights in place rather than copying them. The 1 makes Y the up axis, and
      // the lowest and highest values set the vertical bounds that Bullet centres on.
      auto field = std::make_unique<btHeightfieldTerrainShape>(g->columns, g->rows, heights.data(),
                                                               *lo, *hi, 1, false);
      // The heights stay unscaled in the vector, and scaling is applied here. The offset is
      // therefore scaled by hand: 5 columns at spacing 2 and scale 1 give x = 4, and heights from
      // 1 to 3 give y = 2.
      field->setLocalScaling(btVector3(g->spacingX * s.x, s.y, g->spacingZ * s.z));
      // Bullet centres the grid on its bounds; ours starts at the collider centre.
      offset = {0.5f * static_cast<float>(g->columns - 1) * g->spacingX * s.x,
                0.5f * (*lo + *hi) * s.y,
                0.5f * static_cast<float>(g->rows - 1) * g->spacingZ * s.z};
      shape = std::move(field);
      concave = true;
      break;
    }
  }
  shape->setUserPointer(this);
  // The vectors' buffers move with them, so the Bullet arrays keep pointing at live data.
  shape_.swap(shape);
  meshArrays_.swap(meshArrays);
  vertices_.swap(vertices);
  indices_.swap(indices);
  heights_.swap(heights);
  shapeOffset_ = offset;
  concave_ = concave;
  // After the swaps the previous shape lives on in the local variable until return, so the object
  // never points at a destroyed shape.
  if (object_) object_->setCollisionShape(shape_.get());
  return true;
}

// The centre is in local units and gets the pose's scale through transformPoint; shapeOffset_ was
// scaled during the build, so it is only rotated. Scaling it again would shift height fields.
Pose ColliderCore::shapeFrame(const Pose& objectPose) const {
  return {objectPose.transformPoint(owner_->center()) + objectPose.rotation * shapeOffset_,
          objectPose.rotation, objectPose.scale};
}

// Sets no transform and adds nothing to the world; both are left to the caller, as is removing an
// earlier object from the world before it is replaced here.
void ColliderCore::makeObject(bool trigger, int bodyKey) {
  dropObject();
  std::unique_ptr<btCollisionObject> o;
  if (trigger) {
    o = std::make_unique<btGhostObject>();
  } else {
    o = std::make_unique<btCollisionObject>();
  }
  o->setCollisionShape(shape_.get());
  int flags =
      bodyKey != 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found but push nothing apart, and the pair filter does not count the object
  // as solid.
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Static objects sleep, so Bullet leaves their bounds alone unless code moves them;
  // followers of a body stay awake and are refreshed every step.
  o->forceActivationState(bodyKey != 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o->setUserIndex(kObjectCollider);
  o->setUserPointer(this);
  // Sharing the body's key lets the pair filter skip the trigger against its own body, and rays
  // that ignore the body pass through it. Key 0 matches nothing.
  o->setUserIndex2(bodyKey);
  o->setFriction(kFriction);
  o->setRestitution(0);
  object_ = std::move(o);
}

// Destroying the object does not unregister it from Bullet, so it must have left the world by now.
void ColliderCore::dropObject() { object_.reset(); }

}  // namespace engine::detail
