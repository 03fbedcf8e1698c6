#pragma once
// A driving bot for tests and benchmarks: it drives the running level's vehicle (the active
// object tagged "Truck") along the level's driving line with a player's hands, one of three:
//   Hands::Axes     writes the input axes the controls write ("Vertical" for throttle and
//                   brake; "Horizontal", "SteeringWheel" and the device tilt for steering, so
//                   it steers under every truck scheme);
//   Hands::Keys     holds and releases the keys Up, Down, Left and Right, as a player at a
//                   keyboard does, and writes no axis;
//   Hands::Pointer  presses the on-screen controls with pointers: the pedals, and the wheel
//                   (scheme 0, dragged round to the angle it wants) or the left and right
//                   buttons (scheme 1); it cannot steer by tilt.
// Keys and buttons are all or nothing, so it holds one until the vehicle's steering (or
// speed) has reached what it wants and presses again once it has fallen a margin short
// (hysteresis), which steers smoothly without chattering. It aims at a point a little way down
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

enum class Hands { Axes, Keys, Pointer };

struct DrivingBotSettings {
  Hands hands = Hands::Axes;
  float cruiseSpeed = 21.0f;        // units/s on a straight
  float cornerSpeed = 7.0f;         // units/s through a right-angle corner
  float braking = 4.5f;             // units/s² the bot plans to brake with
  float switchRadius = 6.5f;        // a waypoint counts as reached this close (units)
  float baySpeed = 4.0f;            // units/s over a loading or unloading point
  float fullSteerDegrees = 25.0f;   // heading error that gives full steering
  float wheelSteerDegrees = 35.0f;  // the same when turning the on-screen wheel by pointer
  float lookAhead = 8.0f;           // the bot aims this far down the line at least (units)
  float heldDrag = 1.0f;            // above this drag the vehicle is held: wait
  float steerMargin = 0.08f;  // keys and buttons: steering short of the aim by this presses again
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
  /// Asks for `throttle` and `steer` (-1..1) with the bot's hands; `steering` is where the
  /// vehicle's steering is now.
  void drive(float throttle, float steer, float steering);
  float fullSteerDegrees() const;
  void write(float throttle, float steer);
  void pressKeys(bool gas, bool brake, bool left, bool right);
  void pressControls(bool gas, bool brake, int side, float steer);
  struct Held {
    int id;  // the pointer's
    bool on = false;
    engine::Vec2 at;
  };
  /// Holds (or lets go of) the on-screen control `name` with `held`'s pointer.
  void holdControl(const char* name, Held& held, bool on);
  void holdWheel(float steer);
  void letGo();
  void stop();  // no throttle and no steering, whatever the hands

  engine::Engine* engine_;
  std::vector<engine::Vec3> route_;
  std::vector<bool> stop_;
  DrivingBotSettings settings_;
  size_t next_ = 0;
  bool stopsFound_ = false;
  // What the keys or pointer hands hold now.
  bool gas_ = false, brake_ = false;
  int side_ = 0;  // -1 left, 1 right, 0 neither
  Held gasPointer_{21, false, {}}, brakePointer_{22, false, {}}, leftPointer_{23, false, {}};
  Held rightPointer_{24, false, {}}, wheelPointer_{25, false, {}};
  float wheelPointerAngle_ = 90.0f;  // degrees counter-clockwise around the wheel's centre
};

}  // namespace bots
