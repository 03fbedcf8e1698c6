#pragma once
// An on-screen steering wheel. A pointer that presses inside its rectangle (a RectTransform on
// its object) grabs it, and the wheel turns with the pointer's angle around the rectangle's
// centre: dragging clockwise steers right. It stops at ±`maxAngle` degrees (full lock) and,
// once let go, springs back to the middle at `returnSpeed`. One pointer holds it at a time;
// other pointers pressing it change nothing. Moves closer to the centre than `deadZone` of
// the radius are not turns (the angle there says nothing).
//
// When no pointer holds it, push() turns it on the player's behalf, as keys or a stick would:
// towards push × maxAngle at `turnSpeed` (back towards the middle at `returnSpeed`).
//
// It writes value() = angle / maxAngle (-1..1, right positive) to `axis` whenever that
// changes, so another writer of the axis (a script) keeps it while the wheel rests, and turns
// the Image on its object by the angle so the wheel is drawn turned. Hidden or disabled, it
// lets go, rests in the middle and writes 0. Turning and springing back follow scaled time,
// so a paused game holds the wheel where it is.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class SteeringWheelInput : public Component {
 public:
  std::string axis = "SteeringWheel";
  float maxAngle = 135.0f;     // degrees of full lock either way
  float turnSpeed = 360.0f;    // degrees a second that push() turns it towards its target
  float returnSpeed = 540.0f;  // degrees a second it springs back when let go
  float deadZone = 0.15f;      // share of the radius around the centre where moves do not turn
  bool interactable = true;

  /// Degrees turned, clockwise (right) positive.
  float angle() const { return angle_; }
  /// angle() / maxAngle, in -1..1.
  float value() const;
  bool grabbed() const { return grabbedBy_.has_value(); }
  /// What keys or a stick ask of the wheel when no pointer holds it, -1..1 (right positive).
  void push(float amount);

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onFrame() override;
  void onDisable() override;

 private:
  /// The pointer's angle around the centre in degrees (counter-clockwise), if outside the
  /// dead zone.
  std::optional<float> pointerAngle(Vec2 position) const;
  void publish();

  float angle_ = 0.0f;
  float push_ = 0.0f;
  std::optional<int> grabbedBy_;
  std::optional<float> lastPointerAngle_;
  float written_ = 0.0f;
};

}  // namespace engine
