#pragma once
// The aeroplane of the air levels. "Playerparent" (tagged so) holds the aeroplane as its
// child 0, tagged "Player": a light rigid body held kinematic until the throttle is first
// opened, with
//   children 0..2   one livery per showroom truck, all hidden (the level controller shows
//                   the chosen one);
//   the airframe    fuselage (its collider tagged "FuelPickup", the one that collects the
//                   pickups), wing and tail with colliders of their own, propeller, and the
//                   open cockpit's windscreen ahead of the pilot's seat;
//   wheels          fl, fr under the wings, rl, rr at the tail, each a wheel collider;
//   wheel brakes    "BrakeLeft" and "BrakeRight", shown while the gear is down;
//   FuelController  the tank;
// and the components: the flight model (writing the speed and altitude labels), the throttle
// lever over the on-screen bar, the input component (disabled: the level controller enables
// it at start of play), the landing gear, the engine drone and the mission rules.
//
// The tuning of the flight model is this aeroplane's: a body of 1 kg with the model's thrust
// and torque, wings that carry it at about nine tenths of the speed cap, and drag that
// settles the speed at the cap with the throttle open.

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
