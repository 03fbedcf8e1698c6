/*
 * Turns a parsed level into live objects in two passes over the same specs. The first creates each
 * object under its parent, with what it needs of its own, and records it by name; the second adds
 * the components that point at other objects, so a spec may name one that stands later in the
 * file. The name map joins the passes, which is why their order matters. The level's edge and the
 * crane objects for the controller come last, when the map is complete.
 */
#include "scenes/level_builder.h"

#include <map>
#include <string>

#include "flow/area_guard.h"
#include "flow/bus_station_controller.h"
#include "flow/checkpoint.h"
#include "flow/checkpoint_manager.h"
#include "flow/player_script.h"
#include "flow/respawn.h"
#include "flow/trigger_binding.h"
#include "platform/anim/animator.h"
#include "platform/anim/timeline.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/height_field_renderer.h"
#include "platform/render/shape_renderer.h"
#include "scenes/level_prefabs.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;

// Lives only for the one buildLevel call and holds references to the caller's objects. Handlers
// that outlive it, such as the trigger and timeline ones below, must therefore not capture `this`
// or a spec.
class LevelBuilder {
 public:
  LevelBuilder(engine::Engine& e, GamePlay& controller, const VehicleWiring& wiring)
      : e_(e), controller_(controller), wiring_(wiring) {}

  void build(const LevelData& level, Object& slot) {
    for (const ObjectSpec& spec : level.objects) make(spec, slot);
    for (const ObjectSpec& spec : level.objects) wire(spec);
    if (level.area) area(*level.area, slot);
    // The controller's field is left as it was when the level has no object of that name; only
    // vehicle levels are checked for these two.
    if (Object* pick = named("PlayTimelinePick")) controller_.PlayTimelinePick = pick;
    if (Object* drop = named("PlayTimelineDrop")) controller_.PlayTimelineDrop = drop;
  }

 private:
  Object* named(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
  }

  // First pass: objects, looks, colliders, prefabs --------------------------------------------
  void make(const ObjectSpec& spec, Object& parent) {
    Object& o = e_.createObject(spec.name, &parent);
    // Recorded before the children are made, so that the whole tree is in the map when the second
    // pass starts.
    objects_[spec.name] = &o;
    o.setTag(spec.tag);
    o.transform().setLocalPosition(spec.position);
    o.transform().setLocalEulerAngles(spec.rotation);
    o.transform().setLocalScale(spec.scale);
    if (spec.look)
      o.add<engine::ShapeRenderer>(spec.look->shape, spec.look->size, spec.look->color,
                                   spec.look->surface);
    if (spec.collider) collider(o, *spec.collider);
    if (spec.terrain) {
      // The renderer shares this heap copy of the grid, so what it draws from stays alive after
      // the level data is gone.
      auto grid = std::make_shared<const engine::HeightGrid>(spec.terrain->grid);
      o.add<engine::HeightFieldCollider>().setGrid(spec.terrain->grid);
      auto& look = o.add<engine::HeightFieldRenderer>();
      look.grid = grid;
      look.color = spec.terrain->color;
      look.highColor = spec.terrain->highColor;
    }
    if (const LevelPrefab* prefab = findLevelPrefab(spec.prefab)) {
      prefab->make(PrefabContext{e_, controller_, wiring_}, o);
      // Parts that the prefab made under `o` are not in the level file, so they are entered here
      // by name; this is how a station finds doors that belong to a prefab.
      for (const char* made : prefab->madeObjects)
        if (Object* part = o.findChild(made)) objects_[made] = part;
    }
    for (const ObjectSpec& child : spec.children) make(child, o);
    // Switched off last, after its own parts and its children are in place. The second pass still
    // adds components to it.
    if (!spec.active) o.setActive(false);
  }

  void collider(Object& o, const ColliderSpec& c) {
    // Each case must set this: the centre and trigger flag are applied through it after the
    // switch, so a new kind without a case would dereference null.
    engine::Collider* made = nullptr;
    switch (c.kind) {
      case ColliderSpec::Kind::Box: {
        auto& box = o.add<engine::BoxCollider>();
        box.setSize(c.size);
        made = &box;
        break;
      }
      case ColliderSpec::Kind::Sphere: {
        auto& sphere = o.add<engine::SphereCollider>();
        sphere.setRadius(c.radius);
        made = &sphere;
        break;
      }
      case ColliderSpec::Kind::Capsule: {
        auto& capsule = o.add<engine::CapsuleCollider>();
        capsule.setRadius(c.radius);
        capsule.setHeight(c.height);
        made = &capsule;
        break;
      }
    }
    made->setCenter(c.center);
    made->setTrigger(c.trigger);
  }

  /// The level's edge: a barrier along each side of the area, standing from the floor (so
  /// that it reaches down through water to the bed) to its height above the ground, just
  /// outside the area, and the guard that fails a vehicle found outside anyway.
  void area(const AreaSpec& a, Object& slot) {
    Object& edge = e_.createObject("LevelEdge", &slot);
    auto& guard = edge.add<AreaGuard>();
    guard.minX = a.minX;
    guard.minZ = a.minZ;
    guard.maxX = a.maxX;
    guard.maxZ = a.maxZ;
    guard.floor = a.floor;
    // With no wall height the level has the guard alone and no visible barrier.
    if (a.wall <= 0) return;
    constexpr float kThickness = 1.0f;
    // The wall spans floor to top: with wall 4 and floor -2 the height is 6 and the centre `y` is
    // 1, so it reaches from -2 to 4.
    const float height = a.wall - a.floor;
    const float y = (a.wall + a.floor) / 2;
    const float cx = (a.minX + a.maxX) / 2, cz = (a.minZ + a.maxZ) / 2;
    // The south and north walls are longer by one thickness at each end and so close the corners:
    // an area from x 0 to 100 gets walls 102 long, while the west and east walls keep the plain
    // length in z.
    const float lengthX = a.maxX - a.minX + 2 * kThickness, lengthZ = a.maxZ - a.minZ;
    const struct {
      const char* name;
      Vec3 pos, size;
    } sides[] = {
        {"EdgeSouth", {cx, y, a.minZ - kThickness / 2}, {lengthX, height, kThickness}},
        {"EdgeNorth", {cx, y, a.maxZ + kThickness / 2}, {lengthX, height, kThickness}},
        {"EdgeWest", {a.minX - kThickness / 2, y, cz}, {kThickness, height, lengthZ}},
        {"EdgeEast", {a.maxX + kThickness / 2, y, cz}, {kThickness, height, lengthZ}},
    };
    // The positions are local to `edge`, which is given no transform here, so the area's numbers
    // count in the slot's frame.
    for (const auto& side : sides) {
      Object& wall = e_.createObject(side.name, &edge);
      wall.transform().setLocalPosition(side.pos);
      wall.add<engine::ShapeRenderer>(engine::PrimitiveShape::Box, side.size, a.color,
                                      engine::Surface::Lit);
      wall.add<engine::BoxCollider>().setSize(side.size);
    }
  }

  // Second pass: components that refer to other objects --------------------------------------
  void wire(const ObjectSpec& spec) {
    // The lookup is not tested for null because the first pass recorded each spec by this same
    // name.
    Object& o = *named(spec.name);
    if (spec.timeline) timeline(o, *spec.timeline);
    if (spec.animator) animator(o, *spec.animator);
    if (spec.checkpointCourse) {
      auto& course = o.add<CheckpointManager>();
      // Checkpoints enter the course in the order of the children in the file, and all direct
      // children are taken.
      for (const ObjectSpec& child : spec.children)
        course.checkpoints.emplace_back(named(child.name));
    }
    if (spec.checkpoint) {
      auto& c = o.add<Checkpoint>();
      c.maxSize = spec.checkpoint->maxSize;
      c.minSize = spec.checkpoint->minSize;
      c.delayTime = spec.checkpoint->delayTime;
      c.speed = spec.checkpoint->speed;
    }
    if (!spec.respawnPatch1.empty()) {
      auto& road = o.add<Respawn>();
      road.patch1 = named(spec.respawnPatch1);
      road.patch2 = named(spec.respawnPatch2);
    }
    if (spec.shiftPatch) {
      // Every pass shifts the road: the sections never come back behind the vehicle, so a
      // trigger is crossed once per lap of its section.
      auto& trigger = o.add<TriggerBinding>();
      // The running road is looked up when the trigger fires, so the handler holds no pointer and
      // does nothing while there is no instance.
      trigger.handler = [] {
        if (Respawn* road = Respawn::instance.get()) road->ShiftPatch();
      };
    }
    if (spec.stationDoors) station(o, *spec.stationDoors);
    for (const ObjectSpec& child : spec.children) wire(child);
  }

  void timeline(Object& o, const TimelineSpec& spec) {
    auto& t = o.add<engine::Timeline>();
    t.duration = spec.duration;
    for (const TrackSpec& k : spec.tracks) {
      engine::TimelineTrack track;
      track.kind =
          k.activate ? engine::TimelineTrack::Kind::Activate : engine::TimelineTrack::Kind::Move;
      // Looked up by name in the finished map; the reader has already refused a target that is not
      // an object of the level.
      track.target = named(k.target);
      track.start = k.start;
      track.end = k.end;
      track.from = k.from;
      track.to = k.to;
      track.rotate = k.rotate;
      track.fromEuler = k.fromEuler;
      track.toEuler = k.toEuler;
      t.tracks.push_back(track);
    }
    // The end signals call the mission rules of the running vehicle.
    if (spec.signal == "picktimeplay")
      t.onEnd = [] {
        if (PlayerScript* rules = PlayerScript::instance.get()) rules->picktimeplay();
      };
    else if (spec.signal == "droptimeplay")
      t.onEnd = [] {
        if (PlayerScript* rules = PlayerScript::instance.get()) rules->droptimeplay();
      };
  }

  void animator(Object& o, const AnimatorSpec& spec) {
    auto& a = o.add<engine::Animator>();
    a.states = spec.states;
    a.defaultState = spec.defaultState;
    // Without a target name the animator keeps its own default for `target`.
    if (!spec.target.empty()) a.target = named(spec.target);
    a.setEnabled(spec.enabled);
  }

  /// A bus stop: its trigger holds the bus (drag 15, as the mission rules hold a truck) and
  /// opens the doors; the station closes them and releases the bus 10 s later.
  void station(Object& o, const std::vector<std::string>& doors) {
    auto& stop = o.add<Bus_Station_Controller>();
    // A door that is not found, or that has no animator, is passed over. The animator must already
    // be there, which for file objects depends on the order of the second pass.
    for (const std::string& d : doors)
      if (Object* door = named(d))
        if (auto* anim = door->get<engine::Animator>()) stop.Doors.emplace_back(anim);
    auto& trigger = o.add<TriggerBinding>();
    trigger.once = true;
    // The handler holds a Ref to the station, tests it first, and finds the bus by tag when it
    // fires, since the bus may not be the same object as at build time.
    trigger.handler = [s = engine::Ref<Bus_Station_Controller>(&stop)] {
      if (!s) return;
      if (Object* bus = s->engine().findWithTag("Truck"))
        if (auto* body = bus->get<engine::RigidBody>()) body->setDrag(PlayerScript::kLoadingDrag);
      s->OpenDoor();
    };
  }

  engine::Engine& e_;
  GamePlay& controller_;
  const VehicleWiring& wiring_;
  std::map<std::string, Object*> objects_;
};

}  // namespace

void buildLevel(engine::Engine& e, const LevelData& level, Object& slot, GamePlay& controller,
                const VehicleWiring& wiring) {
  LevelBuilder(e, controller, wiring).build(level, slot);
}

}  // namespace scenes
