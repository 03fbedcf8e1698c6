/*
 * Dresses objects the caller has already made with shapes, lights and cameras. addShowroomLooks()
 * handles each object by itself and passes over null ones, so a partial set of objects works. For
 * each truck it calls addTruckModel(), which builds in the parent's own space and so knows nothing
 * of the showroom. Trucks and set are both lowered by kGround to meet at the turntable. A second
 * call would add everything again.
 */
#include "scenes/showroom_looks.h"

#include <cmath>
#include <string>

#include "cameras/touch_cam.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/environment.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/scene_parts.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::PrimitiveShape;
using engine::Vec3;

struct TruckColours {
  Color cab, body, trim;
};

constexpr TruckColours kStyles[] = {
    {{0.82f, 0.16f, 0.12f, 1},
     {0.92f, 0.92f, 0.95f, 1},
     {0.25f, 0.25f, 0.28f, 1}},  // red box truck
    {{0.98f, 0.72f, 0.10f, 1},
     {0.55f, 0.50f, 0.45f, 1},
     {0.22f, 0.22f, 0.24f, 1}},  // yellow tipper
    {{0.15f, 0.35f, 0.80f, 1}, {0.80f, 0.82f, 0.86f, 1}, {0.20f, 0.20f, 0.24f, 1}},  // blue tanker
};
constexpr Color kGlass{0.45f, 0.65f, 0.85f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr Color kHub{0.70f, 0.70f, 0.72f, 1};
constexpr Color kLamp{1.0f, 0.95f, 0.70f, 1};

// The orbit camera looks at the trucks' origin: the set stands this far below it, so the
// camera looks at the middle of the truck on show rather than at its wheels.
constexpr float kGround = -1.8f;
constexpr float kOrbitDistance = 15.0f;

}  // namespace

void addTruckModel(engine::Engine& e, Object& parent, int style) {
  // Style 4 wraps to 1. The remainder keeps its sign in C++, so `style` must not be negative. The
  // switch below uses the same remainder, which ties each row of kStyles to its cargo.
  const TruckColours& c = kStyles[style % 3];
  using P = PrimitiveShape;
  shapePart(e, parent, "Chassis", {0, 0.85f, 0}, P::Box, {2.3f, 0.4f, 7.6f}, c.trim);
  // Cab at the front (+z).
  shapePart(e, parent, "Cab", {0, 2.0f, 2.75f}, P::Box, {2.4f, 2.0f, 2.0f}, c.cab);
  // The cab's front face is at z = 2.75 + 1.0 = 3.75. The glass reaches 3.785, the grille 3.79 and
  // the lamps 3.80, so no front face shares a plane with the one behind it.
  shapePart(e, parent, "Windscreen", {0, 2.45f, 3.76f}, P::Box, {2.1f, 0.85f, 0.05f}, kGlass);
  shapePart(e, parent, "SideWindowL", {-1.21f, 2.45f, 2.9f}, P::Box, {0.04f, 0.7f, 1.2f}, kGlass);
  shapePart(e, parent, "SideWindowR", {1.21f, 2.45f, 2.9f}, P::Box, {0.04f, 0.7f, 1.2f}, kGlass);
  shapePart(e, parent, "Grille", {0, 1.45f, 3.77f}, P::Box, {1.8f, 0.5f, 0.04f}, c.trim);
  shapePart(e, parent, "LampL", {-0.95f, 1.35f, 3.78f}, P::Box, {0.35f, 0.25f, 0.04f}, kLamp)
      .get<engine::ShapeRenderer>()
      ->surface = engine::Surface::Unlit;
  shapePart(e, parent, "LampR", {0.95f, 1.35f, 3.78f}, P::Box, {0.35f, 0.25f, 0.04f}, kLamp)
      .get<engine::ShapeRenderer>()
      ->surface = engine::Surface::Unlit;
  switch (style % 3) {
    case 0:
      shapePart(e, parent, "CargoBox", {0, 2.35f, -1.0f}, P::Box, {2.5f, 2.6f, 5.2f}, c.body);
      shapePart(e, parent, "CargoStripe", {0, 1.6f, -1.0f}, P::Box, {2.52f, 0.25f, 5.22f}, c.cab);
      break;
    case 1:
      shapePart(e, parent, "TipperBed", {0, 1.75f, -1.0f}, P::Box, {2.5f, 1.4f, 5.0f}, c.body,
                {-4, 0, 0});
      shapePart(e, parent, "Load", {0, 2.35f, -1.1f}, P::Sphere, {2.3f, 1, 1},
                {0.55f, 0.40f, 0.28f, 1})
          .transform()
          .setLocalScale({1.0f, 0.45f, 2.0f});
      break;
    default:
      shapePart(e, parent, "Tank", {0, 2.15f, -1.0f}, P::Capsule, {2.3f, 5.4f, 1}, c.body,
                {90, 0, 0});
      shapePart(e, parent, "TankBand", {0, 2.15f, -1.0f}, P::Cylinder, {2.36f, 0.3f, 1}, c.cab,
                {90, 0, 0});
      break;
  }
  const float wheelZ[] = {2.6f, -1.2f, -2.7f};
  for (int k = 0; k < 3; ++k)
    for (int side = -1; side <= 1; side += 2) {
      const std::string n = "Wheel" + std::to_string(k) + (side < 0 ? "L" : "R");
      const float x = static_cast<float>(side) * 1.15f;
      // Turned 90 degrees about z, the cylinder lies along the axle; its centre at 0.55, half of
      // the 1.1 diameter, puts the tyre on y = 0.
      shapePart(e, parent, n, {x, 0.55f, wheelZ[k]}, P::Cylinder, {1.1f, 0.45f, 1}, kTyre,
                {0, 0, 90});
      // The hub is narrower but set further out: its face is at 1.196 + 0.21 = 1.406 against the
      // tyre's 1.375, so it shows.
      shapePart(e, parent, n + "Hub", {x * 1.04f, 0.55f, wheelZ[k]}, P::Cylinder, {0.5f, 0.42f, 1},
                kHub, {0, 0, 90});
    }
}

void addShowroomLooks(engine::Engine& e, const ShowroomObjects& o) {
  using P = PrimitiveShape;
  for (int k = 0; k < 3; ++k)
    if (o.trucks[k]) {
      // The lock and price of a truck still to buy float above it.
      for (Object* child : o.trucks[k]->children())
        if (child->name().rfind("lockButton", 0) == 0)
          child->transform().setLocalPosition({0, kGround + 5.2f, 0});
      // Made after the loop over children(), because it adds a child to the list being walked.
      // With truck and set origins level, kGround + 0.3 stands the wheels on the turntable, whose
      // top is 0.15 + 0.15 above the set's ground.
      Object& model = e.createObject("Model", o.trucks[k]);
      model.transform().setLocalPosition({0, kGround + 0.3f, 0});
      addTruckModel(e, model, k);
    }
  if (o.set) {
    Object& s = e.createObject("Set", o.set);
    s.transform().setLocalPosition({0, kGround, 0});
    shapePart(e, s, "Turntable", {0, 0.15f, 0}, P::Cylinder, {11, 0.3f, 1},
              {0.30f, 0.32f, 0.36f, 1});
    shapePart(e, s, "TurntableRim", {0, 0.1f, 0}, P::Cylinder, {11.6f, 0.2f, 1},
              {0.98f, 0.62f, 0.12f, 1});
    shapePart(e, s, "Floor", {0, 0, 0}, P::Plane, {600, 1, 600}, {0.42f, 0.62f, 0.32f, 1});
    shapePart(e, s, "Pond", {-70, 0.05f, 60}, P::Plane, {70, 1, 45}, {0.12f, 0.42f, 0.75f, 0.8f})
        .get<engine::ShapeRenderer>()
        ->surface = engine::Surface::Water;
    // Hills on the horizon and trees around the showroom, on a fixed pattern.
    for (int k = 0; k < 14; ++k) {
      // Fourteen steps of 0.4488 radians close one full turn; the remainders vary distance and
      // size the same way on every run.
      const float a = static_cast<float>(k) * 0.4488f;
      const float r = 230.0f + static_cast<float>((k * 37) % 60);
      const float size = 90.0f + static_cast<float>((k * 53) % 70);
      // A hill's centre lies a quarter of its diameter below the floor, so it rises a quarter
      // above it: k = 1 gives size 143, centre -35.75 and top 35.75.
      shapePart(e, s, "Hill" + std::to_string(k), {r * std::sin(a), -size * 0.25f, r * std::cos(a)},
                P::Sphere, {size, 1, 1},
                {0.34f, 0.55f + 0.03f * static_cast<float>(k % 3), 0.28f, 1});
    }
    for (int k = 0; k < 24; ++k) {
      const float a = static_cast<float>(k) * 0.2618f + 0.1f;
      const float r = 28.0f + static_cast<float>((k * 29) % 40);
      const Vec3 at{r * std::sin(a), 0, r * std::cos(a)};
      const float h = 5.0f + static_cast<float>((k * 17) % 5);
      // Trunk and crown overlap so that no gap shows: for h = 7 the trunk runs from 0 to 3.5 and
      // the crown from 2.45 to 8.05.
      shapePart(e, s, "Trunk" + std::to_string(k), {at.x, h * 0.25f, at.z}, P::Cylinder,
                {0.7f, h * 0.5f, 1}, {0.42f, 0.28f, 0.16f, 1});
      shapePart(e, s, "Crown" + std::to_string(k), {at.x, h * 0.75f, at.z}, P::Cone,
                {3.6f, h * 0.8f, 1}, {0.16f, 0.45f, 0.20f, 1});
    }
    Object& sun = e.createObject("Sun", &s);
    sun.transform().setEulerAngles({50, -30, 0});
    sun.add<engine::DirectionalLight>();
  }
  if (o.sky) {
    auto& env = o.sky->add<engine::Environment>();
    env.fogStart = 120;
    env.fogEnd = 520;
  }
  if (o.menuCamera) o.menuCamera->add<engine::Camera>().depth = 0;
  if (o.orbitCamera) {
    o.orbitCamera->add<engine::Camera>().depth = 1;
    // The TouchCam has to be on the object before this runs: get() only looks it up, and without
    // one the distance is not set.
    if (auto* orbit = o.orbitCamera->get<TouchCam>()) orbit->distance = kOrbitDistance;
  }
}

}  // namespace scenes
