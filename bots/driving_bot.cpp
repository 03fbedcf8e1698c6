#include "bots/driving_bot.h"

#include <cmath>
#include <limits>

#include "flow/truck_driver_input.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/axes.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"

namespace bots {
namespace {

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

DrivingBot::~DrivingBot() { write(0, 0); }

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

void DrivingBot::input() {
  engine::Object* truck = engine_->findWithTag("Truck");
  engine::RigidBody* body = truck ? truck->get<engine::RigidBody>() : nullptr;
  if (!body || finished() || engine_->timeScale() <= 0.0f) {
    write(0, 0);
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
    write(0, 0);
    return;
  }

  const Vec3 target = aimPoint(position, speed);
  const Vec3 to = target - position;
  float error = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
  while (error > engine::kPi) error -= 2 * engine::kPi;
  while (error < -engine::kPi) error += 2 * engine::kPi;
  const float steer =
      engine::clamp(error * engine::kRadToDeg / settings_.fullSteerDegrees, -1.0f, 1.0f);

  // Held by a crane or a station, the vehicle crawls on under full throttle, as a player
  // holding the pedal does, so it has left the bay when the sequence ends.
  if (body->drag() > settings_.heldDrag) {
    write(1.0f, steer);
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
  write(engine::clamp((wanted - speed) * 0.4f, -1.0f, 1.0f), steer);
}

}  // namespace bots
