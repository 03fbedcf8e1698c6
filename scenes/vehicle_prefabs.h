#pragma once
// The vehicles the level files place by name: the "Dummy" truck rig with one driveable
// truck per showroom truck, and level 11's bus with its two doors. Each vehicle is tagged
// "Truck" and carries a rigid body, the wheeled-vehicle controller, the wheels fl, fr, rl, rr
// and the mission rules; how it looks is built with it.

#include "flow/player_script.h"
#include "platform/core/engine.h"

namespace scenes {

struct VehicleWiring;

/// Children 0..2 of `rig`: the three showroom trucks, all hidden.
void buildTruckRig(engine::Engine& e, engine::Object& rig, const VehicleWiring& wiring);
/// The bus on `root` (shown), with its doors "BusDoorFront" and "BusDoorRear".
void buildBus(engine::Engine& e, engine::Object& root, const VehicleWiring& wiring);
/// A wheel with its look.
engine::WheelCollider& buildWheel(engine::Engine& e, engine::Object& parent, const char* name,
                                  engine::Vec3 local, float radius);
/// The mission rules' references shared by every vehicle.
void wireRules(PlayerScript& rules, const VehicleWiring& wiring);

}  // namespace scenes
