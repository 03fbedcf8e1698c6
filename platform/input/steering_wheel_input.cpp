/*
 * Turns a pointer's movement around the rectangle's centre, or a push() request, into a wheel
 * angle. The pointer handlers work with differences between successive pointer angles, while
 * onFrame() moves the wheel only when no pointer holds it. Drags, frames and disabling end in
 * publish(), which turns the image and writes the axis.
 */
#include "platform/input/steering_wheel_input.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {

float SteeringWheelInput::value() const {
  return maxAngle > 0 ? clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheelInput::push(float amount) {
  // A NaN kept here would reach angle_ through the target in onFrame().
  push_ = std::isfinite(amount) ? clamp(amount, -1.0f, 1.0f) : 0.0f;
}

std::optional<float> SteeringWheelInput::pointerAngle(Vec2 position) const {
  const RectTransform* rect = object().get<RectTransform>();
  if (!rect) return std::nullopt;
  const Vec2 offset = position - rect->center();
  const float radius = 0.5f * std::min(rect->width, rect->height);
  // The negated test also refuses a NaN radius. A 200 by 100 rectangle has radius 50, so at
  // deadZone 0.15 offsets up to 7.5 give no angle.
  if (!(radius > 0) || std::hypot(offset.x, offset.y) <= deadZone * radius) return std::nullopt;
  return std::atan2(offset.y, offset.x) * kRadToDeg;
}

void SteeringWheelInput::onPointerDown(const PointerEvent& event) {
  if (!running() || grabbedBy_ || !interactable || !canvasGroupsAllowInteraction(object())) return;
  grabbedBy_ = event.pointerId;
  // Empty after a press on the hub; the first drag outside it then only records an angle, so the
  // wheel does not jump.
  lastPointerAngle_ = pointerAngle(event.position);
}

// A pointer going from 90 to 60 degrees moved clockwise, which adds 30 to angle_.
void SteeringWheelInput::onDrag(const PointerEvent& event) {
  if (!running() || grabbedBy_ != event.pointerId) return;
  const std::optional<float> now = pointerAngle(event.position);
  if (!now) return;  // over the hub: wait for the pointer to leave it
  // The pointer's angle grows counter-clockwise; the wheel's clockwise. Against the stop the
  // hand slips, so turning back moves the wheel at once.
  if (lastPointerAngle_)
    angle_ = clamp(angle_ - deltaAngle(*lastPointerAngle_, *now), -maxAngle, maxAngle);
  lastPointerAngle_ = now;
  publish();
}

void SteeringWheelInput::onPointerUp(const PointerEvent& event) {
  if (grabbedBy_ != event.pointerId) return;
  grabbedBy_.reset();
  lastPointerAngle_.reset();
}

void SteeringWheelInput::onFrame() {
  if (!grabbedBy_) {
    const float target = push_ * maxAngle;
    // Outwards is away from the middle on the side already turned to, or from rest. At angle -40
    // with a target of 135 the product is negative, so the wheel comes back at returnSpeed first.
    const bool outwards = std::fabs(target) > std::fabs(angle_) && target * angle_ >= 0.0f;
    const float speed = outwards ? turnSpeed : returnSpeed;
    angle_ = moveTowards(angle_, target, std::max(0.0f, speed) * engine().clock().deltaTime());
  }
  publish();
}

void SteeringWheelInput::publish() {
  if (Image* image = object().get<Image>()) image->rotation = -angle_;
  const float v = value();
  if (v == written_) return;
  written_ = v;
  engine().use<Axes>().set(axis, v);
}

void SteeringWheelInput::onDisable() {
  grabbedBy_.reset();
  lastPointerAngle_.reset();
  angle_ = 0.0f;
  push_ = 0.0f;
  // Comes after the resets so that it publishes the middle position.
  publish();
}

}  // namespace engine
