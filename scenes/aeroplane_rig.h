#pragma once
// The aeroplane of the air levels. "Playerparent" (tagged so) holds the aeroplane as its
// child 0, tagged "Player": a light rigid body held kinematic until the throttle is first
// opened, with
//   children 0..2   one livery per showroom truck, all hidden (the level controller shows
//                   the chosen one);
//   the airframe    fuselage (its collider tagged "FuelPickup", the one that collects the
//                   pickups), wing and tail with colliders of their own, propeller, and the
//                   open cockpit's windscreen ahead of the pilot's seat;
//   wheels          fl, fr at the nose, rl, rr the main pair, each a wheel collider
//                   without a look of its own;
//   wheel brakes    "BrakeLeft" and "BrakeRight", the gear of each side (a brake block and
//                   that side's two tyres), shown while the gear is down;
//   FuelController  the tank;
// and the components: the flight model (writing the speed and altitude labels), the throttle
// lever over the on-screen bar, the input component (disabled: the level controller enables
// it at start of play), the landing gear, the engine drone and the mission rules.
//
// The tuning of the flight model is this aeroplane's: forces and torques per kilogram of the
// airframe, thrust enough to hold the speed cap from a third of the bar up, and wings that
// carry the weight at that cruise, so that hands off the aeroplane flies level; with less
// throttle it slows and comes down, and it leaves the runway when the stick is pulled back.

#include "platform/core/engine.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace scenes {

struct VehicleWiring;

/// Where the pilot's eyes are in the aeroplane's own frame (x right, y up, z to the nose): in
/// the cockpit behind the windscreen, high enough above the fuselage to see over the nose.
/// The cockpit camera view sits here.
inline constexpr engine::Vec3 kCockpitEye{0, 2.35f, 0.6f};

/// The flight HUD the aeroplane writes to and reads from.
struct AeroplaneHud {
  engine::Text* speed = nullptr;
  engine::Text* altitude = nullptr;
  engine::Scrollbar* throttle = nullptr;
};

engine::Object& buildAeroplaneRig(engine::Engine& e, const VehicleWiring& wiring,
                                  const AeroplaneHud& hud);

}  // namespace scenes
