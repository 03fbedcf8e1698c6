#pragma once
// A pickup in the air: a sphere with two spinning rings that grows while it waits. The
// first collider tagged "FuelPickup" that enters its trigger volume collects it: the
// class-wide OnCollectEvent is raised once, the audio source on the pickup's object or its
// nearest ancestor plays, the pickup shrinks away and a second later (scaled time)
// DestroyNow removes the sphere and the rings. The pickup's own object stays, ignoring
// further contacts. Everything runs on scaled time, so a slowed game slows the pickups.

#include <cstdint>
#include <random>
#include <span>

#include "flight/action_event.h"
#include "platform/core/component.h"
#include "platform/core/methods.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace Skylane {

class PickupSphere : public engine::Component {
 public:
  using OnCollectAction = flight::Action;

  /// Raised once for each collected pickup.
  static inline flight::ActionEvent OnCollectEvent;
  /// Pickups grow while this is set.
  static inline bool growingEnabled = true;

  /// Growth of the local scale per second, on each axis.
  float growthSpeed = 0.1f;
  /// Growth stops once the local scale's x reaches this.
  float maxScale = 40.0f;
  /// Ring spin, degrees per second.
  float ringRotationSpeed = 150.0f;
  engine::Ref<engine::Object> ring1;  // spun about its own x axis
  engine::Ref<engine::Object> ring2;  // spun about its own y axis
  engine::Ref<engine::Object> sphere;

  /// Removes the sphere and the rings; run one second after the collection.
  void DestroyNow();

  bool activated() const { return _activated; }
  bool isTweeningOut() const { return _isTweeningOut; }
  bool isDestroyed() const { return _isDestroyed; }

  /// Class-wide values back to their start, the random rotations' sequence included.
  static void resetClassValues();

  std::span<const engine::Method> methods() const override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  /// The sequence of start rotations: fixed, so a run is the same each time.
  static std::mt19937& random();

  bool _activated = false;
  bool _isTweeningOut = false;
  bool _isDestroyed = false;
};

}  // namespace Skylane
