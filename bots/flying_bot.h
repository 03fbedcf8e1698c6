#pragma once
// A flying bot for tests and benchmarks: it flies the running aeroplane level the way a
// player does, through the on-screen throttle bar and the roll and pitch axes the joystick
// and the tilt write ("Mouse X", "Mouse Y"), or with the keyboard alone (keysOnly). It opens the
// throttle, takes off, flies the level's pickups and checkpoint rings in the order they lie along
// the way from the runway to the finish strip, then glides down onto the strip and closes the
// throttle over it. The game never uses it.
//
// Turning: it banks towards the next target (bank in proportion to the heading error, up to
// maxBankDegrees). Height: it asks for a climb rate in proportion to the height error and
// pitches for it. Add it to an engine whose gameplay scene is running an aeroplane level
// after the start panel. It acts at every frame's service update, after the on-screen
// joystick and the tilt inputs have written the axes in the frame step, so its hand is the
// one the next frame's physics steps fly by, whichever control scheme is saved.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace bots {

struct FlyingBotSettings {
  float maxBankDegrees = 35.0f;            // steepest bank it asks for
  float bankPerDegree = 1.2f;              // bank degrees per degree of heading error
  float maxPitchDegrees = 16.0f;           // steepest climb or dive attitude it asks for
  float climbPerMetre = 0.6f;              // climb rate asked per metre below the target's height
  float maxClimb = 3.0f;                   // units/s up or down
  float pitchPerClimb = 4.0f;              // pitch degrees per unit/s of missing climb rate
  float reachRadius = 5.0f;                // a target behind the aeroplane by this much is passed
  float missRadius = 30.0f;                // closer than this and turned away: the target is missed
  float leadDistance = 35.0f;              // how far ahead on the strip's centre line it aims
  float rotateSpeed = 7.5f;                // units/s from which it lifts the nose on the runway
  float glideSlope = 0.1f;                 // height lost per unit flown on the approach
  float approachThrottle = 0.55f;          // bar on the approach
  bool closeThrottleAfterTakeOff = false;  // for tests: shut the engine once airborne
  /// Fly with the keyboard alone, as a player at a desktop does: the arrows for the stick
  /// (pressed on and off so that on average they ask what the axes would), Left Shift and
  /// Left Ctrl for the throttle bar; no axis or bar is written.
  bool keysOnly = false;
};

class FlyingBot : public engine::EngineService {
 public:
  explicit FlyingBot(engine::Engine& engine, FlyingBotSettings settings = {});
  ~FlyingBot() override;

  enum class Phase { TakeOff, Route, Approach, Rollout };
  Phase phase() const { return phase_; }
  /// Targets (pickups and rings, in order) passed or skipped so far, and their number.
  size_t target() const { return next_; }
  size_t targets() const { return targets_.size(); }

  void update() override;

 private:
  struct Target {
    engine::Object* object;
    engine::Vec3 position;
    bool ring;
    bool seen;  // a ring that has been shown
  };
  bool findLevel();
  bool done(Target& t, engine::Vec3 at, float heading) const;
  void write(float bar, float roll, float pitch);
  void pressKeys(float bar, float roll, float pitch);
  void hold(const char* key, bool down);

  engine::Engine* engine_;
  FlyingBotSettings settings_;
  std::vector<Target> targets_;
  size_t next_ = 0;
  Phase phase_ = Phase::TakeOff;
  bool found_ = false;
  engine::Vec3 stripStart_, stripEnd_;  // the strip's centre line, runway end first
  engine::Vec3 way_;                    // unit direction from the runway to the strip (flat)
  float rollDebt_ = 0, pitchDebt_ = 0;  // keys mode: asked minus given so far
  std::vector<const char*> held_;       // keys mode: keys held now
};

}  // namespace bots
