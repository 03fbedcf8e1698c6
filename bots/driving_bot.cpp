#include "bots/driving_bot.h"

#include <cmath>
#include <limits>

#include "flow/truck_driver_input.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/input/keys.h"
#include "platform/input/pointer_input.h"
#include "platform/input/steering_wheel_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/rect_transform.h"

namespace bots {
namespace {

using engine::Vec2;
using engine::Vec3;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The turn at waypoint i, in degrees (0 for a straight on, 90 for a right angle).
float turnAt(const std::vector<Vec3>& route, size_t i) {
  if (i == 0 || i + 1 >= route.size()) return 0;
  const Vec3 a = route[i] - route[i - 1], b = route[i + 1] - route[i];
  const float la = std::hypot(a.x, a.z), lb = std::hypot(b.x, b.z);
  if (la < 1e-3f || lb < 1e-3f) return 0;
  const float c = engine::clamp((a.x * b.x + a.z * b.z) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * engine::kRadToDeg;
}

}  // namespace

DrivingBot::DrivingBot(engine::Engine& engine, std::vector<Vec3> route, DrivingBotSettings settings)
    : engine_(&engine), route_(std::move(route)), stop_(route_.size(), false), settings_(settings) {
  engine.addService(*this);
}

DrivingBot::~DrivingBot() { stop(); }

void DrivingBot::findStops() {
  stopsFound_ = true;
  for (const char* tag : {"PickupPoint", "Droppoint"}) {
    const engine::Object* point = engine_->findWithTag(tag);
    if (!point) continue;
    const Vec3 p = point->transform().position();
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < route_.size(); ++i)
      if (float d = flatDistance(route_[i], p); d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    if (bestDistance < 8.0f) {
      stop_[best] = true;
      route_[best] = {p.x, route_[best].y, p.z};  // the middle of the bay
    }
  }
}

float DrivingBot::targetSpeed(Vec3 position) const {
  // The fastest speed from which the bot can still slow down for every coming waypoint.
  float limit = settings_.cruiseSpeed;
  float along = flatDistance(position, route_[next_]);
  for (size_t i = next_; i < route_.size() && along < 120.0f; ++i) {
    float at;
    if (stop_[i] || i + 1 == route_.size()) {
      at = stop_[i] ? settings_.baySpeed : settings_.cruiseSpeed;
    } else {
      const float turn = turnAt(route_, i);
      at = std::max(settings_.baySpeed,
                    engine::lerp(settings_.cruiseSpeed, settings_.cornerSpeed, turn / 90.0f));
    }
    const float margin = settings_.switchRadius;
    const float d = std::max(0.0f, along - margin);
    limit = std::min(limit, std::sqrt(at * at + 2.0f * settings_.braking * d));
    if (i + 1 < route_.size()) along += flatDistance(route_[i], route_[i + 1]);
  }
  return limit;
}

Vec3 DrivingBot::aimPoint(Vec3 position, float speed) const {
  // Pure pursuit: aim at the point of the line to the next waypoint a little ahead of where
  // the vehicle is abreast of it, so a vehicle off the line steers back onto it.
  const Vec3 end = route_[next_];
  if (next_ == 0) return end;
  const Vec3 start = route_[next_ - 1];
  const float dx = end.x - start.x, dz = end.z - start.z;
  const float length = std::hypot(dx, dz);
  if (length < 1e-3f) return end;
  const float along = ((position.x - start.x) * dx + (position.z - start.z) * dz) / length;
  const float ahead = along + std::max(settings_.lookAhead, speed * 0.6f);
  if (ahead >= length) return end;
  const float k = std::max(0.0f, ahead) / length;
  return {start.x + dx * k, end.y, start.z + dz * k};
}

void DrivingBot::write(float throttle, float steer) {
  engine::Axes& axes = engine_->use<engine::Axes>();
  axes.set(TruckDriverInput::kThrottleAxis, throttle);
  axes.set(TruckDriverInput::kButtonsAxis, steer);
  axes.set(TruckDriverInput::kWheelAxis, steer);
  axes.setTilt({steer / 2.0f, 0.0f, -1.0f});  // the driver input's default tilt sensitivity
}

float DrivingBot::fullSteerDegrees() const {
  // A hand on the on-screen wheel reaches the vehicle a frame after an axis would, and
  // steering as hard as the axes do through that delay sets the truck weaving.
  if (settings_.hands == Hands::Pointer && engine_->find("SteeringWheel"))
    return settings_.wheelSteerDegrees;
  return settings_.fullSteerDegrees;
}

void DrivingBot::drive(float throttle, float steer, float steering) {
  if (settings_.hands == Hands::Axes) {
    write(throttle, steer);
    return;
  }
  // The pedals are all or nothing: hold one while the throttle asked for is well past zero.
  const bool gas = gas_ ? throttle > 0.05f : throttle > 0.25f;
  const bool brake = brake_ ? throttle < -0.1f : throttle < -0.35f;
  // Steering: hold a side until the vehicle's steering has reached the aim; once it has
  // fallen back short of the aim by the margin, press again.
  int side = side_;
  if ((side > 0 && steering >= steer) || (side < 0 && steering <= steer)) side = 0;
  if (side == 0) {
    if (steer - steering > settings_.steerMargin)
      side = 1;
    else if (steering - steer > settings_.steerMargin)
      side = -1;
  }
  if (settings_.hands == Hands::Keys)
    pressKeys(gas, brake, side<0, side> 0);
  else
    pressControls(gas, brake, side, steer);
  gas_ = gas;
  brake_ = brake;
  side_ = side;
}

void DrivingBot::pressKeys(bool gas, bool brake, bool left, bool right) {
  auto key = [&](const char* name, bool was, bool now) {
    if (was != now) engine::input::queueKey(*engine_, name, now);
  };
  key("Up", gas_, gas);
  key("Down", brake_, brake);
  key("Left", side_ < 0, left);
  key("Right", side_ > 0, right);
}

void DrivingBot::holdControl(const char* name, Held& held, bool on) {
  if (held.on == on) return;
  if (on) {
    const engine::Object* o = engine_->find(name);
    const auto* rect = o ? o->get<engine::RectTransform>() : nullptr;
    if (!rect) return;  // not on the screen: nothing to press
    held.at = rect->center();
  }
  engine::input::queuePointer(
      *engine_, on ? engine::input::PointerPhase::Press : engine::input::PointerPhase::Release,
      held.at, held.id);
  held.on = on;
}

void DrivingBot::holdWheel(float steer) {
  const engine::Object* o = engine_->find("SteeringWheel");
  const auto* wheel = o ? o->get<engine::SteeringWheelInput>() : nullptr;
  const auto* rect = o ? o->get<engine::RectTransform>() : nullptr;
  if (!wheel || !rect) return;
  const float radius = 0.4f * std::min(rect->width, rect->height);
  auto at = [&](float degrees) {
    const Vec2 c = rect->center();
    return Vec2{c.x + radius * std::cos(degrees * engine::kDegToRad),
                c.y + radius * std::sin(degrees * engine::kDegToRad)};
  };
  if (!wheelPointer_.on) {  // take the wheel at the top of its rim
    wheelPointerAngle_ = 90.0f;
    wheelPointer_.at = at(wheelPointerAngle_);
    engine::input::queuePointer(*engine_, engine::input::PointerPhase::Press, wheelPointer_.at,
                                wheelPointer_.id);
    wheelPointer_.on = true;
    return;
  }
  // Drag round by what is left to turn, a short way at a time so the angle is never ambiguous.
  const float target = engine::clamp(steer, -1.0f, 1.0f) * wheel->maxAngle;
  const float turn = engine::clamp(target - wheel->angle(), -60.0f, 60.0f);
  if (std::abs(turn) < 0.5f) return;
  wheelPointerAngle_ -= turn;  // the wheel turns clockwise as the pointer's angle falls
  wheelPointer_.at = at(wheelPointerAngle_);
  engine::input::queuePointer(*engine_, engine::input::PointerPhase::Drag, wheelPointer_.at,
                              wheelPointer_.id);
}

void DrivingBot::pressControls(bool gas, bool brake, int side, float steer) {
  holdControl("GasPedal", gasPointer_, gas);
  holdControl("BrakePedal", brakePointer_, brake);
  const engine::Object* wheel = engine_->find("SteeringWheel");
  if (wheel) {
    holdWheel(steer);
  } else {
    holdControl("SteeringWheel", wheelPointer_, false);
    holdControl("SteerLeft", leftPointer_, side < 0);
    holdControl("SteerRight", rightPointer_, side > 0);
  }
}

void DrivingBot::stop() {
  if (settings_.hands == Hands::Axes)
    write(0, 0);
  else
    letGo();
}

void DrivingBot::letGo() {
  pressKeys(false, false, false, false);
  for (Held* held : {&gasPointer_, &brakePointer_, &leftPointer_, &rightPointer_, &wheelPointer_})
    holdControl("", *held, false);
  gas_ = brake_ = false;
  side_ = 0;
}

void DrivingBot::input() {
  engine::Object* truck = engine_->findWithTag("Truck");
  engine::RigidBody* body = truck ? truck->get<engine::RigidBody>() : nullptr;
  if (!body || finished() || engine_->timeScale() <= 0.0f) {
    stop();
    return;
  }
  if (!stopsFound_) findStops();
  const engine::Transform& t = truck->transform();
  const Vec3 position = t.position();
  const Vec3 forward = t.forward();
  const float speed = engine::dot(body->velocity(), forward);

  // Waypoints reached.
  while (!finished() && flatDistance(position, route_[next_]) <= settings_.switchRadius) ++next_;
  if (finished()) {
    stop();
    return;
  }

  const Vec3 target = aimPoint(position, speed);
  const Vec3 to = target - position;
  float error = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
  while (error > engine::kPi) error -= 2 * engine::kPi;
  while (error < -engine::kPi) error += 2 * engine::kPi;
  const float steer = engine::clamp(error * engine::kRadToDeg / fullSteerDegrees(), -1.0f, 1.0f);

  // Held by a crane or a station, the vehicle crawls on under full throttle, as a player
  // holding the pedal does, so it has left the bay when the sequence ends.
  const auto* controller = truck->get<engine::VehicleController>();
  const float steering = controller ? controller->steering() : steer;
  if (body->drag() > settings_.heldDrag) {
    drive(1.0f, steer, steering);
    return;
  }
  // Still swinging round onto the new heading: hold the corner speed until lined up.
  // Still swinging round onto the new heading: corner speed until lined up, and slower still
  // while facing more than 45° away (a hairpin).
  const float errorDegrees = std::abs(error) * engine::kRadToDeg;
  const float turning =
      errorDegrees <= 45.0f
          ? engine::lerp(settings_.cruiseSpeed, settings_.cornerSpeed, errorDegrees / 45.0f)
          : engine::lerp(settings_.cornerSpeed, settings_.baySpeed,
                         std::min(1.0f, (errorDegrees - 45.0f) / 45.0f));
  const float wanted = std::min(targetSpeed(position), turning);
  drive(engine::clamp((wanted - speed) * 0.4f, -1.0f, 1.0f), steer, steering);
}

}  // namespace bots
