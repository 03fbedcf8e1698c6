#pragma once
// Colliders: the shapes the physics world collides, each belonging to one object (whose
// tag identifies it to the game). A collider moves with the nearest running rigid body on
// its object or above it; without one it is static and follows its object's transform when
// code moves it. A trigger collider reports entries instead of pushing back.
//
// A collider takes part while it runs (enabled, object active) and has a valid shape; the
// world places new and changed colliders before its next step or ray cast.

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/shape_desc.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
class ColliderCore;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// Offset of the shape from the object's origin, in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 local);

  /// The rigid body this collider moves with, or null while it is static or not placed.
  RigidBody* attachedRigidBody() const;
  /// Whether the collider is in the physics world now.
  bool inWorld() const;
  /// Unique for the process, in creation order; contact reports are ordered by it.
  uint64_t id() const { return id_; }

  /// The shape in the collider's own units; each kind of collider edits its own fields.
  const ShapeDesc& shapeDesc() const { return shape_; }

  /// Physics internals; not for game code.
  detail::ColliderCore& core() const { return *core_; }

  void onEnable() final;
  void onDisable() final;

 protected:
  explicit Collider(ShapeKind kind);
  /// Sets one field of the shape; the world rebuilds it before its next step or ray cast.
  template <class T, class V>
  void setShape(T ShapeDesc::*field, V&& value) {
    shape_.*field = std::forward<V>(value);
    shapeChanged();
  }

 private:
  void shapeChanged();

 private:
  std::unique_ptr<detail::ColliderCore> core_;
  PhysicsWorld* world_ = nullptr;  // set while running; the world outlives every object
  uint64_t id_;
  ShapeDesc shape_;
  Vec3 center_;
  bool trigger_ = false;
};

}  // namespace engine
