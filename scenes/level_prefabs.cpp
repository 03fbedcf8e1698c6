#include "scenes/level_prefabs.h"

#include "cameras/direction_helper.h"
#include "flight/pickup_sphere.h"
#include "flow/game_play.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_file.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/vehicle_prefabs.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;

/// The "Dummy" rig: one driveable truck per showroom truck.
void truckRig(const PrefabContext& c, Object& o) { buildTruckRig(c.engine, o, c.wiring); }

/// A vehicle level's own vehicle, with its two doors.
void bus(const PrefabContext& c, Object& o) { buildBus(c.engine, o, c.wiring); }
constexpr const char* kBusDoors[] = {"BusDoorFront", "BusDoorRear"};

/// Three arrows lying on the ground one after another along the object's forward axis.
void arrows(const PrefabContext& c, Object& o) {
  for (int k = 0; k < DirectionHelper::kArrows; ++k) {
    Object& arrow = c.engine.createObject("Arrow" + std::to_string(k), &o);
    arrow.transform().setLocalPosition({0, 0.08f, 3.0f * static_cast<float>(k)});
    arrow.transform().setLocalEulerAngles({90, 0, 0});
    auto& sprite = arrow.add<engine::SpriteRenderer>();
    sprite.sprite = "arrow";
    sprite.size = {2.5f, 2.5f};
    sprite.color = c.controller._defaultcolor;
  }
  o.add<DirectionHelper>();
}

/// A checkpoint ring standing across the flying line: a pulsing hoop with a trigger inside.
void ring(const PrefabContext&, Object& o) {
  o.add<engine::ShapeRenderer>(engine::PrimitiveShape::Cylinder, Vec3{12, 0.6f, 12},
                               engine::Color{1.0f, 0.8f, 0.1f, 0.55f}, engine::Surface::Unlit);
  auto& volume = o.add<engine::BoxCollider>();
  volume.setSize({10, 1.5f, 10});
  volume.setTrigger(true);
}

/// A fuel pickup: a green sphere inside two spinning rings, a trigger sphere a little
/// larger than the look (the scale grows both) and the chime it plays when collected.
void pickup(const PrefabContext& c, Object& o) {
  constexpr engine::Color kGreen{0.30f, 0.85f, 0.39f, 1};
  constexpr engine::Color kRing{0.95f, 0.95f, 0.55f, 0.9f};
  auto& p = o.add<Skylane::PickupSphere>();
  p.growthSpeed = 0.02f;  // a fifth bigger after 10 s, then no more
  p.maxScale = 1.2f;
  Object& sphere = c.engine.createObject("Sphere", &o);
  sphere.add<engine::ShapeRenderer>(engine::PrimitiveShape::Sphere, Vec3{2.5f, 2.5f, 2.5f}, kGreen,
                                    engine::Surface::Unlit);
  Object& ring1 = c.engine.createObject("Ring1", &o);
  ring1.add<engine::ShapeRenderer>(engine::PrimitiveShape::Cylinder, Vec3{4.0f, 0.15f, 4.0f}, kRing,
                                   engine::Surface::Unlit);
  Object& ring2 = c.engine.createObject("Ring2", &o);
  ring2.transform().setLocalEulerAngles({0, 0, 90});
  ring2.add<engine::ShapeRenderer>(engine::PrimitiveShape::Cylinder, Vec3{4.6f, 0.15f, 4.6f}, kRing,
                                   engine::Surface::Unlit);
  p.sphere = &sphere;
  p.ring1 = &ring1;
  p.ring2 = &ring2;
  auto& volume = o.add<engine::SphereCollider>();
  volume.setRadius(3.0f);
  volume.setTrigger(true);
  o.add<engine::AudioSource>(engine::loadClip("pickup"));
}

const LevelPrefab kPrefabs[] = {
    {"truck_rig", truckRig, {}}, {"bus", bus, kBusDoors}, {"arrows", arrows, {}},
    {"ring", ring, {}},          {"pickup", pickup, {}},
};

}  // namespace

std::span<const LevelPrefab> levelPrefabs() { return kPrefabs; }

const LevelPrefab* findLevelPrefab(std::string_view name) {
  for (const LevelPrefab& p : kPrefabs)
    if (name == p.name) return &p;
  return nullptr;
}

std::string levelPrefabNames() {
  std::string names;
  const size_t n = std::size(kPrefabs);
  for (size_t k = 0; k < n; ++k) {
    if (k > 0) names += k + 1 == n ? " or " : ", ";
    names += kPrefabs[k].name;
  }
  return names;
}

}  // namespace scenes
