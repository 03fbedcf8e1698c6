#pragma once
// The spatial part of an object: position, rotation and scale relative to its parent.
// World values are derived through the parent chain on every read, so they are never stale.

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
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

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
  Object* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
