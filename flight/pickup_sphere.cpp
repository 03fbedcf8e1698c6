/*
 * Moves a pickup through waiting, collected and destroyed, held in three flags that are set and
 * not cleared again. The trigger sets the first two and schedules DestroyNow, whose flag ends the
 * spinning and scaling in onFrame.
 */
#include "flight/pickup_sphere.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace Skylane {
namespace {
constexpr float kCollectedLifetime = 1.0f;  // scaled seconds from collection to DestroyNow
constexpr float kShrinkRate = 5.0f;         // fraction of its size lost per second

/// A rotation drawn uniformly over all rotations (Shoemake's method).
engine::Quat uniformRotation(std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The draws happen in this order, so a given seed yields the same rotation. The squares of a and
  // b below add up to 1, which already gives the quaternion unit length apart from rounding.
  const float u1 = unit(rng), u2 = unit(rng) * 2 * engine::kPi, u3 = unit(rng) * 2 * engine::kPi;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return engine::Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
      .normalized();
}
}  // namespace

std::mt19937& PickupSphere::random() {
  static std::mt19937 rng(0x5ca1ab1e);
  return rng;
}

void PickupSphere::resetClassValues() {
  OnCollectEvent.clear();
  growingEnabled = true;
  random().seed(0x5ca1ab1e);
}

std::span<const engine::Method> PickupSphere::methods() const {
  static constexpr engine::Method list[] = {
      engine::method<&PickupSphere::DestroyNow>("DestroyNow")};
  return list;
}

void PickupSphere::onStart() { transform().setLocalRotation(uniformRotation(random())); }

void PickupSphere::onFrame() {
  if (_isDestroyed) return;
  const float dt = engine().clock().deltaTime();
  const float spin = ringRotationSpeed * dt;
  if (ring1) ring1->transform().rotate({spin, 0, 0});
  if (ring2) ring2->transform().rotate({0, spin, 0});
  engine::Transform& t = transform();
  if (growingEnabled && t.localScale().x < maxScale)
    t.setLocalScale(t.localScale() + engine::Vec3::one() * (growthSpeed * dt));
  // At 0.02 s a frame this takes 10 % of the current scale, leaving, growth aside, about 0.5 %
  // after 50 frames. The clamp keeps a frame longer than 0.2 s from turning the scale negative.
  if (_isTweeningOut)
    t.setLocalScale(t.localScale() - t.localScale() * engine::clamp01(dt * kShrinkRate));
}

void PickupSphere::onTriggerEnter(engine::Collider& other) {
  if (_activated || !other.object().compareTag("FuelPickup")) return;
  // Set before the event is raised, so a handler that leads back here finds the pickup already
  // collected.
  _activated = true;
  if (OnCollectEvent.hasHandlers()) OnCollectEvent.raise();
  if (auto* sound = object().getInParent<engine::AudioSource>()) sound->play();
  _isTweeningOut = true;
  invoke("DestroyNow", kCollectedLifetime);
}

void PickupSphere::DestroyNow() {
  for (engine::Ref<engine::Object>* part : {&sphere, &ring1, &ring2})
    if (engine::Object* o = part->get()) engine().destroy(*o);
  _isDestroyed = true;
}

}  // namespace Skylane
