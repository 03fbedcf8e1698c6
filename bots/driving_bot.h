#pragma once
// A driving bot for tests and benchmarks: it drives the running level's vehicle (the active
// object tagged "Truck") along the level's driving line through the same input axes a player
// uses ("Vertical" for throttle and brake; "Horizontal", "SteeringWheel" and the device tilt
// for steering, so it steers under every truck scheme). It aims at a point a little way down
// the line ahead (pure pursuit), so a vehicle pushed off the line steers back onto it; it
// plans its braking for the corners ahead, stays slow until lined up after a turn, and rolls
// slowly over the loading and unloading points; while the vehicle is held (a crane sequence or a
// bus station) it keeps the throttle down and crawls on, as a player does, so it is off the bay
// when the sequence ends. The game never uses it.
//
// Add it to an engine whose gameplay scene is running; it writes the axes at every frame's
// input phase, so a frame's physics steps see the input of the frame before.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace bots {

struct DrivingBotSettings {
  float cruiseSpeed = 21.0f;       // units/s on a straight
  float cornerSpeed = 7.0f;        // units/s through a right-angle corner
  float braking = 4.5f;            // units/s² the bot plans to brake with
  float switchRadius = 6.5f;       // a waypoint counts as reached this close (units)
  float baySpeed = 4.0f;           // units/s over a loading or unloading point
  float fullSteerDegrees = 25.0f;  // heading error that gives full steering
  float lookAhead = 8.0f;          // the bot aims this far down the line at least (units)
  float heldDrag = 1.0f;           // above this drag the vehicle is held: wait
};

class DrivingBot : public engine::EngineService {
 public:
  /// Drives along `route` (x, z used), slowing at the route points nearest to the level's
  /// loading and unloading points.
  DrivingBot(engine::Engine& engine, std::vector<engine::Vec3> route,
             DrivingBotSettings settings = {});
  ~DrivingBot() override;

  /// Index of the waypoint driven to; the route's size once the last one is reached.
  size_t waypoint() const { return next_; }
  bool finished() const { return next_ >= route_.size(); }

  void input() override;

 private:
  void findStops();
  float targetSpeed(engine::Vec3 position) const;
  engine::Vec3 aimPoint(engine::Vec3 position, float speed) const;
  void write(float throttle, float steer);

  engine::Engine* engine_;
  std::vector<engine::Vec3> route_;
  std::vector<bool> stop_;
  DrivingBotSettings settings_;
  size_t next_ = 0;
  bool stopsFound_ = false;
};

}  // namespace bots
