#pragma once
// The spatial part of an object: position, rotation and scale relative to its parent.
// World values are kept once derived: a change to a transform, or to its parent, marks it and
// everything below it as stale, and the next read derives them again through the parent
// chain. Reads are therefore always current, and a read of an unchanged transform is a load.
//
// Each transform counts the changes of its world pose in `worldVersion()`: a reader that
// keeps the version it last saw knows without further work whether anything moved it since.

#include <cstdint>

#include "platform/core/math.h"

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    moved();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::euler(degrees);
    moved();
  }

  Vec3 position() const {
    refresh();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  Quat rotation() const {
    refresh();
    return worldRotation_;
  }
  void setRotation(Quat world);
  /// The scale the chain of parents gives, axis by axis (skew from rotated, unevenly scaled
  /// parents is not represented).
  Vec3 lossyScale() const {
    refresh();
    return worldScale_;
  }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

  /// Changes whenever the world pose may have changed since it was last read; never repeats
  /// an earlier value of the same transform.
  uint64_t worldVersion() const {
    refresh();
    return version_;
  }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  /// Local to world and back. Directions ignore position and scale.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  /// Turns the forward axis towards `target` (world), keeping up as close to `up` as it can.
  void lookAt(Vec3 target, Vec3 up = Vec3::up());
  /// Turns by Euler angles in degrees, about the object's own axes or the world's.
  void rotate(Vec3 degrees, Space space = Space::Self);
  void translate(Vec3 offset, Space space = Space::Self);

 private:
  friend class Object;
  /// The local pose or the parent changed: this world pose and those below it are stale.
  void moved() {
    if (!stale_) markStale();
  }
  void markStale();
  void refresh() const {
    if (stale_) derive();
  }
  void derive() const;

  Object* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  // Derived from the locals up the chain. A transform is made fresh only after its parent,
  // and a change marks the whole fresh part of the subtree stale, so a stale transform has
  // only stale transforms below it.
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one();
  uint64_t version_ = 1;
  mutable bool stale_ = true;
};

}  // namespace engine
