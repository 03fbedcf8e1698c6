#include "scenes/level_file.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/data/quoted_value.h"
#include "platform/ui/screen_layout.h"
#include "scenes/level_prefabs.h"

namespace {

/// How deep objects may sit in each other's "children". The reader, the builder and the
/// checks walk the tree by recursion, one call per level.
constexpr int kMaxObjectDepth = 64;
/// Level numbers have two digits in their file names.
constexpr int kMaxLevel = 99;

/// A problem in the file: the object it is in (empty for the file's top) and the field.
struct Failure {
  std::string object;
  std::string field;
  std::string what;
};

class Reader {
 public:
  Reader(const Palette& palette) : palette_(palette) {}

  LevelData level(const engine::Json& json, int expectedLevel) {
    if (!json.is_object()) throw Failure{"", "", "the file must hold an object"};
    LevelData out;
    object_.clear();
    out.level = integer(json, "level", 1, kMaxLevel);
    if (out.level != expectedLevel)
      throw Failure{
          "", "level",
          fmt::format("is {}, but the file is that of level {}", out.level, expectedLevel)};
    out.title = text(json, "title");
    out.mission = text(json, "mission");
    out.rules = rules(json, out.level);
    if (out.rules.aeroplane()) {
      const engine::Json& start = field(json, "start");
      out.startPosition = vec3(start, "pos");
      out.startRotation = optVec3(start, "rot", {});
    }
    const engine::Json& route = field(json, "route");
    if (!route.is_array() || route.size() < 2)
      throw Failure{"", "route", "must list at least 2 points"};
    for (size_t i = 0; i < route.size(); ++i)
      out.route.push_back(point(route[i], fmt::format("route[{}]", i)));
    if (const engine::Json* a = optional(json, "area")) out.area = area(*a);
    const engine::Json& objects = field(json, "objects");
    if (!objects.is_array() || objects.empty())
      throw Failure{"", "objects", "must be a non-empty list"};
    for (const engine::Json& o : objects) out.objects.push_back(objectSpec(o, 1));
    return out;
  }

  std::set<std::string> names;

 private:
  // The level's rules -------------------------------------------------------------------------
  LevelRules rules(const engine::Json& json, int levelNumber) {
    LevelRules r;
    r.number = levelNumber;
    const std::string kind = text(json, "kind");
    if (kind == "vehicle")
      r.kind = LevelRules::Kind::Vehicle;
    else if (kind == "aeroplane")
      r.kind = LevelRules::Kind::Aeroplane;
    else
      throw Failure{"", "kind", engine::quotedValue(kind) + " is not vehicle or aeroplane"};
    r.rateUs = boolean(json, "rateUs");
    r.closingSequence = boolean(json, "closingSequence");
    if (r.aeroplane()) {
      for (const char* onlyVehicle :
           {"countdown", "chaseCamera", "chaseCameraAfterLoading", "truckRig", "startOfPlay"})
        if (json.contains(onlyVehicle))
          throw Failure{"", onlyVehicle, "belongs to a vehicle level only"};
      if (r.closingSequence)
        throw Failure{"", "closingSequence", "belongs to a vehicle level with a truck rig only"};
      return r;
    }
    r.countdown = number(field(json, "countdown"), "countdown");
    if (!(r.countdown > 0)) throw Failure{"", "countdown", "must be above 0 seconds"};
    if (const engine::Json* v = optional(json, "chaseCamera"))
      r.chaseCamera = chase(*v, "chaseCamera");
    if (const engine::Json* v = optional(json, "chaseCameraAfterLoading"))
      r.chaseCameraAfterLoading = chase(*v, "chaseCameraAfterLoading");
    r.truckRig = boolean(json, "truckRig");
    const std::string start = text(json, "startOfPlay");
    if (start == "truck scheme")
      r.startOfPlay = LevelRules::StartOfPlay::TruckScheme;
    else if (start == "aeroplane input")
      r.startOfPlay = LevelRules::StartOfPlay::AeroplaneInput;
    else
      throw Failure{"", "startOfPlay",
                    engine::quotedValue(start) + " is not \"truck scheme\" or \"aeroplane input\""};
    if (r.closingSequence && !r.truckRig)
      throw Failure{"", "closingSequence", "belongs to a vehicle level with a truck rig only"};
    return r;
  }
  ChaseCameraValues chase(const engine::Json& j, const std::string& name) {
    if (!j.is_object())
      throw Failure{"", name, "must be an object with distance, height and heightOffset"};
    ChaseCameraValues v;
    v.distance = number(field(j, "distance"), name + ".distance");
    v.height = number(field(j, "height"), name + ".height");
    v.heightOffset = number(field(j, "heightOffset"), name + ".heightOffset");
    return v;
  }
  bool boolean(const engine::Json& j, const char* name) {
    const engine::Json& v = field(j, name);
    if (!v.is_boolean()) throw Failure{object_, name, "must be true or false"};
    return v.get<bool>();
  }

  // Field access ---------------------------------------------------------------------------
  const engine::Json& field(const engine::Json& j, const char* name) {
    if (!j.is_object()) throw Failure{object_, name, "its parent must be an object"};
    auto it = j.find(name);
    if (it == j.end()) throw Failure{object_, name, "is missing"};
    return *it;
  }
  const engine::Json* optional(const engine::Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  }
  std::string text(const engine::Json& j, const char* name) {
    const engine::Json& v = field(j, name);
    if (!v.is_string()) throw Failure{object_, name, "must be a text"};
    return v.get<std::string>();
  }
  int integer(const engine::Json& j, const char* name, int lo, int hi) {
    const engine::Json& v = field(j, name);
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      throw Failure{object_, name, fmt::format("must be a whole number from {} to {}", lo, hi)};
    return v.get<int>();
  }
  float number(const engine::Json& v, const std::string& name) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6)
      throw Failure{object_, name, "must be a number from -1000000 to 1000000"};
    return v.get<float>();
  }
  float optNumber(const engine::Json& j, const char* name, float fallback, float lo = -1e6f) {
    const engine::Json* v = optional(j, name);
    if (!v) return fallback;
    const float f = number(*v, name);
    if (f < lo) throw Failure{object_, name, fmt::format("must be at least {}", lo)};
    return f;
  }
  bool optBool(const engine::Json& j, const char* name, bool fallback) {
    const engine::Json* v = optional(j, name);
    if (!v) return fallback;
    if (!v->is_boolean()) throw Failure{object_, name, "must be true or false"};
    return v->get<bool>();
  }
  engine::Vec3 vec(const engine::Json& v, const std::string& name) {
    if (!v.is_array() || v.size() != 3) throw Failure{object_, name, "must be a list of 3 numbers"};
    return {number(v[0], name), number(v[1], name), number(v[2], name)};
  }
  engine::Vec3 vec3(const engine::Json& j, const char* name) { return vec(field(j, name), name); }
  engine::Vec3 optVec3(const engine::Json& j, const char* name, engine::Vec3 fallback) {
    const engine::Json* v = optional(j, name);
    return v ? vec(*v, name) : fallback;
  }
  engine::Vec3 positiveVec3(const engine::Json& j, const char* name, engine::Vec3 fallback) {
    engine::Vec3 v = optVec3(j, name, fallback);
    if (!(v.x > 0 && v.y > 0 && v.z > 0)) throw Failure{object_, name, "must be 3 numbers above 0"};
    return v;
  }
  engine::Vec3 point(const engine::Json& v, const std::string& name) {
    if (v.is_array() && v.size() == 2) return {number(v[0], name), 0, number(v[1], name)};
    return vec(v, name);
  }
  engine::Color color(const engine::Json& j, const char* name) {
    const engine::Json& v = field(j, name);
    if (!v.is_string()) throw Failure{object_, name, "must be a palette colour or \"#rrggbb\""};
    const std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') {
      if (std::optional<engine::Color> c = engine::colorFromHex(s)) return *c;
      throw Failure{object_, name, engine::quotedValue(s) + " is not \"#rrggbb\" or \"#rrggbbaa\""};
    }
    for (const auto& [key, value] : palette_)
      if (key == s) return value;
    throw Failure{object_, name, engine::quotedValue(s) + " is not a colour of the palette"};
  }

  AreaSpec area(const engine::Json& j) {
    if (!j.is_object()) throw Failure{"", "area", "must be an object"};
    auto corner = [&](const char* name) {
      const engine::Json& v = field(j, name);
      if (!v.is_array() || v.size() != 2)
        throw Failure{"", fmt::format("area.{}", name), "must be [x, z]"};
      return std::pair{number(v[0], name), number(v[1], name)};
    };
    AreaSpec a;
    std::tie(a.minX, a.minZ) = corner("min");
    std::tie(a.maxX, a.maxZ) = corner("max");
    if (!(a.minX < a.maxX && a.minZ < a.maxZ))
      throw Failure{"", "area", "\"min\" must lie below \"max\" in x and in z"};
    a.floor = optNumber(j, "floor", a.floor);
    if (a.floor >= 0) throw Failure{"", "area.floor", "must lie below the ground (below 0)"};
    a.wall = optNumber(j, "wall", a.wall, 0);
    if (j.contains("color")) {
      a.color = color(j, "color");
    } else {
      a.color = engine::Color{0.91f, 0.91f, 0.91f, 1};
      for (const auto& [key, value] : palette_)
        if (key == "barrier") a.color = value;
    }
    return a;
  }

  // Object parts ---------------------------------------------------------------------------
  LookSpec look(const engine::Json& j) {
    LookSpec l;
    const std::string shape = j.contains("shape") ? text(j, "shape") : "box";
    static const std::map<std::string, engine::PrimitiveShape> kShapes = {
        {"box", engine::PrimitiveShape::Box},
        {"sphere", engine::PrimitiveShape::Sphere},
        {"cylinder", engine::PrimitiveShape::Cylinder},
        {"capsule", engine::PrimitiveShape::Capsule},
        {"plane", engine::PrimitiveShape::Plane},
        {"cone", engine::PrimitiveShape::Cone}};
    auto it = kShapes.find(shape);
    if (it == kShapes.end())
      throw Failure{
          object_, "look.shape",
          engine::quotedValue(shape) + " is not box, sphere, cylinder, capsule, plane or cone"};
    l.shape = it->second;
    l.size = positiveVec3(j, "size", engine::Vec3::one());
    l.color = color(j, "color");
    const std::string surface = j.contains("surface") ? text(j, "surface") : "lit";
    if (surface == "lit")
      l.surface = engine::Surface::Lit;
    else if (surface == "unlit")
      l.surface = engine::Surface::Unlit;
    else if (surface == "water")
      l.surface = engine::Surface::Water;
    else
      throw Failure{object_, "look.surface",
                    engine::quotedValue(surface) + " is not lit, unlit or water"};
    return l;
  }

  ColliderSpec collider(const engine::Json& j, const std::optional<LookSpec>& lk) {
    ColliderSpec c;
    const std::string kind = j.contains("kind") ? text(j, "kind") : "box";
    if (kind == "box")
      c.kind = ColliderSpec::Kind::Box;
    else if (kind == "sphere")
      c.kind = ColliderSpec::Kind::Sphere;
    else if (kind == "capsule")
      c.kind = ColliderSpec::Kind::Capsule;
    else
      throw Failure{object_, "collider.kind",
                    engine::quotedValue(kind) + " is not box, sphere or capsule"};
    const engine::Vec3 lookSize = lk ? lk->size : engine::Vec3::one();
    c.size = positiveVec3(j, "size", lookSize);
    c.center = optVec3(j, "center", {});
    c.radius = optNumber(j, "radius", lookSize.x / 2, 0.01f);
    c.height = optNumber(j, "height", lookSize.y, 0.01f);
    c.trigger = optBool(j, "trigger", false);
    return c;
  }

  TerrainSpec terrain(const engine::Json& j) {
    TerrainSpec t;
    t.grid.columns = integer(j, "columns", 2, 512);
    t.grid.rows = integer(j, "rows", 2, 512);
    t.grid.spacingX = t.grid.spacingZ = optNumber(j, "spacing", 10.0f, 0.01f);
    const engine::Json& heights = field(j, "heights");
    const size_t count = static_cast<size_t>(t.grid.columns) * static_cast<size_t>(t.grid.rows);
    if (heights.is_array()) {
      if (heights.size() != count)
        throw Failure{object_, "terrain.heights",
                      fmt::format("must hold columns x rows = {} heights", count)};
      for (const engine::Json& h : heights) t.grid.heights.push_back(number(h, "terrain.heights"));
    } else if (heights.is_object()) {
      // Rolling hills: base + amplitude x sin(x / wavelength) x cos(z / wavelength), kept
      // flat within `flat` units of the grid's centre line along z (where a strip runs).
      const float base = optNumber(heights, "base", 0);
      const float amplitude = optNumber(heights, "amplitude", 0);
      const float wavelength = optNumber(heights, "wavelength", 50, 0.01f);
      const float flat = optNumber(heights, "flat", 0, 0);
      const float mid = static_cast<float>(t.grid.columns - 1) * t.grid.spacingX / 2;
      for (int r = 0; r < t.grid.rows; ++r)
        for (int c = 0; c < t.grid.columns; ++c) {
          const float x = static_cast<float>(c) * t.grid.spacingX,
                      z = static_cast<float>(r) * t.grid.spacingZ;
          const float w = std::fabs(x - mid) < flat ? 0.0f : 1.0f;
          t.grid.heights.push_back(base + w * amplitude * std::sin(x / wavelength) *
                                              std::cos(z / wavelength));
        }
    } else {
      throw Failure{object_, "terrain.heights", "must be a list of heights or a hills description"};
    }
    t.color = color(j, "color");
    t.highColor = j.contains("highColor") ? color(j, "highColor") : t.color;
    return t;
  }

  TimelineSpec timeline(const engine::Json& j) {
    TimelineSpec t;
    t.duration = optNumber(j, "duration", 1, 0);
    t.signal = j.contains("signal") ? text(j, "signal") : "";
    if (!t.signal.empty() && t.signal != "picktimeplay" && t.signal != "droptimeplay")
      throw Failure{object_, "timeline.signal",
                    engine::quotedValue(t.signal) + " is not picktimeplay or droptimeplay"};
    if (const engine::Json* tracks = optional(j, "tracks")) {
      if (!tracks->is_array()) throw Failure{object_, "timeline.tracks", "must be a list"};
      for (const engine::Json& k : *tracks) {
        TrackSpec tr;
        const std::string kind = text(k, "kind");
        if (kind != "move" && kind != "activate")
          throw Failure{object_, "timeline.tracks.kind",
                        engine::quotedValue(kind) + " is not move or activate"};
        tr.activate = kind == "activate";
        tr.target = text(k, "target");
        tr.start = optNumber(k, "start", 0, 0);
        tr.end = optNumber(k, "end", t.duration, 0);
        if (!tr.activate) {
          tr.from = vec3(k, "from");
          tr.to = vec3(k, "to");
          if (k.contains("fromRot") || k.contains("toRot")) {
            tr.rotate = true;
            tr.fromEuler = optVec3(k, "fromRot", {});
            tr.toEuler = optVec3(k, "toRot", {});
          }
        }
        targets_.push_back({object_, tr.target});
        t.tracks.push_back(tr);
      }
    }
    return t;
  }

  AnimatorSpec animator(const engine::Json& j) {
    AnimatorSpec a;
    const engine::Json& states = field(j, "states");
    if (!states.is_array() || states.empty())
      throw Failure{object_, "animator.states", "must be a non-empty list"};
    for (const engine::Json& s : states) {
      engine::AnimatorState st;
      st.name = text(s, "name");
      st.localPosition = vec3(s, "pos");
      st.localEulerAngles = optVec3(s, "rot", {});
      st.seconds = optNumber(s, "seconds", 0.5f, 0);
      st.next = s.contains("next") ? text(s, "next") : "";
      a.states.push_back(st);
    }
    a.defaultState = j.contains("default") ? text(j, "default") : "";
    a.target = j.contains("target") ? text(j, "target") : "";
    if (!a.target.empty()) targets_.push_back({object_, a.target});
    a.enabled = optBool(j, "enabled", true);
    return a;
  }

  /// `depth`: 1 for an object of the level's "objects", one more in each "children".
  ObjectSpec objectSpec(const engine::Json& j, int depth) {
    if (!j.is_object()) throw Failure{object_, "objects", "every object must be an object"};
    const std::string outer = object_;
    ObjectSpec o;
    o.name = text(j, "name");
    if (o.name.empty()) throw Failure{object_, "name", "must not be empty"};
    object_ = o.name;
    if (!names.insert(o.name).second)
      throw Failure{object_, "name", "is used by another object of the level"};
    if (j.contains("tag")) o.tag = text(j, "tag");
    o.position = optVec3(j, "pos", {});
    o.rotation = optVec3(j, "rot", {});
    o.scale = positiveVec3(j, "scale", engine::Vec3::one());
    o.active = optBool(j, "active", true);
    if (const engine::Json* v = optional(j, "look")) o.look = look(*v);
    if (const engine::Json* v = optional(j, "collider")) o.collider = collider(*v, o.look);
    if (const engine::Json* v = optional(j, "terrain")) o.terrain = terrain(*v);
    if (j.contains("prefab")) {
      o.prefab = text(j, "prefab");
      if (!scenes::findLevelPrefab(o.prefab))
        throw Failure{object_, "prefab",
                      engine::quotedValue(o.prefab) + " is not " + scenes::levelPrefabNames()};
    }
    if (const engine::Json* v = optional(j, "timeline")) o.timeline = timeline(*v);
    if (const engine::Json* v = optional(j, "animator")) o.animator = animator(*v);
    o.checkpointCourse = optBool(j, "checkpoints", false);
    if (const engine::Json* v = optional(j, "checkpoint")) {
      CheckpointSpec c;
      c.maxSize = optNumber(*v, "maxSize", c.maxSize, 0.01f);
      c.minSize = optNumber(*v, "minSize", c.minSize, 0.01f);
      c.delayTime = optNumber(*v, "delayTime", c.delayTime, 0.01f);
      c.speed = optNumber(*v, "speed", c.speed, 0);
      o.checkpoint = c;
    }
    if (const engine::Json* v = optional(j, "respawn")) {
      o.respawnPatch1 = text(*v, "patch1");
      o.respawnPatch2 = text(*v, "patch2");
      targets_.push_back({object_, o.respawnPatch1});
      targets_.push_back({object_, o.respawnPatch2});
    }
    o.shiftPatch = optBool(j, "shift_patch", false);
    if (const engine::Json* v = optional(j, "station")) {
      const engine::Json& doors = field(*v, "doors");
      if (!doors.is_array() || doors.empty())
        throw Failure{object_, "station.doors", "must list the doors"};
      std::vector<std::string> list;
      for (const engine::Json& d : doors) {
        if (!d.is_string()) throw Failure{object_, "station.doors", "must list door names"};
        list.push_back(d.get<std::string>());
        doorTargets_.push_back({object_, list.back()});
      }
      o.stationDoors = list;
    }
    if (const engine::Json* v = optional(j, "children")) {
      if (!v->is_array()) throw Failure{object_, "children", "must be a list"};
      if (!v->empty() && depth >= kMaxObjectDepth)
        throw Failure{object_, "children",
                      fmt::format("nests objects deeper than {} levels", kMaxObjectDepth)};
      for (const engine::Json& c : *v) o.children.push_back(objectSpec(c, depth + 1));
    }
    if (o.checkpointCourse && o.children.empty())
      throw Failure{object_, "checkpoints",
                    "a checkpoint course needs at least one checkpoint child"};
    object_ = outer;
    return o;
  }

 public:
  struct Reference {
    std::string from, target;
  };
  std::vector<Reference> targets_;
  std::vector<Reference> doorTargets_;

 private:
  const Palette& palette_;
  std::string object_;
};

// Required content ------------------------------------------------------------------------------

void collect(const std::vector<ObjectSpec>& objects, std::vector<const ObjectSpec*>& out) {
  for (const ObjectSpec& o : objects) {
    out.push_back(&o);
    collect(o.children, out);
  }
}

const ObjectSpec* withTag(const std::vector<const ObjectSpec*>& all, const std::string& tag) {
  for (const ObjectSpec* o : all)
    if (o->tag == tag) return o;
  return nullptr;
}
const ObjectSpec* named(const std::vector<const ObjectSpec*>& all, const std::string& name) {
  for (const ObjectSpec* o : all)
    if (o->name == name) return o;
  return nullptr;
}

void checkRequired(const LevelData& level) {
  std::vector<const ObjectSpec*> all;
  collect(level.objects, all);
  auto needTag = [&](const char* tag, const char* why) {
    if (!withTag(all, tag))
      throw Failure{fmt::format("tagged \"{}\"", tag), "tag",
                    std::string("no object carries it (") + why + ")"};
  };
  if (level.rules.vehicle()) {
    needTag("PickupPoint", "the loading point");
    needTag("Droppoint", "the unloading point");
    needTag("Win", "the goal");
    needTag("check", "the checkpoint holder");
    const ObjectSpec* holder = withTag(all, "Timeline");
    if (!holder)
      throw Failure{"tagged \"Timeline\"", "tag", "no object carries it (the cut-scene holder)"};
    if (holder->children.size() < 3)
      throw Failure{holder->name, "children",
                    "the cut-scene holder needs its three cut-scene objects"};
    for (const char* crane : {"PlayTimelinePick", "PlayTimelineDrop"}) {
      const ObjectSpec* o = named(all, crane);
      if (!o) throw Failure{crane, "name", "no object has it (the crane timeline)"};
      if (!o->timeline) throw Failure{crane, "timeline", "is missing"};
    }
    if (level.rules.truckRig) {
      const ObjectSpec* rig = withTag(all, "Dummy");
      if (!rig) throw Failure{"tagged \"Dummy\"", "tag", "no object carries it (the truck rig)"};
      if (rig->prefab != "truck_rig")
        throw Failure{rig->name, "prefab", "the \"Dummy\" rig must be a truck_rig"};
    } else {
      bool bus = false;
      for (const ObjectSpec* o : all) bus = bus || o->prefab == "bus";
      if (!bus)
        throw Failure{"bus", "prefab",
                      fmt::format("level {} needs its own vehicle (a bus)", level.level)};
    }
  } else {
    needTag("Finishpoint", "the finish strip");
    bool pickup = false;
    for (const ObjectSpec* o : all) {
      pickup = pickup || o->prefab == "pickup";
      // The aeroplane's own collider collects pickups; nothing in a level may pose as it.
      if (o->tag == "FuelPickup")
        throw Failure{
            o->name, "tag",
            "\"FuelPickup\" marks the aeroplane's collector; a pickup is the \"pickup\" prefab"};
      // The aeroplane meets water through a trigger volume.
      if (o->tag == "Waterfail" && !(o->collider && o->collider->trigger))
        throw Failure{o->name, "collider", "water on an aeroplane level must be a trigger volume"};
    }
    if (!pickup)
      throw Failure{"pickup", "prefab", "an aeroplane level needs at least one fuel pickup"};
  }
}

}  // namespace

std::string levelFileName(int level) { return fmt::format("levels/level_{:02}.json", level); }

std::string levelPictureName(int level) { return fmt::format("level_{:02}", level); }

int levelCount() {
  int count = 0;
  while (count < kMaxLevel && engine::assetFileExists(levelFileName(count + 1))) ++count;
  return count;
}

LevelParse parseLevel(const engine::Json& json, const std::string& file, int expectedLevel,
                      const Palette& palette) {
  LevelParse out;
  try {
    Reader reader(palette);
    LevelData data = reader.level(json, expectedLevel);
    data.file = file;
    std::set<std::string> doorNames;  // made by prefabs
    for (const scenes::LevelPrefab& prefab : scenes::levelPrefabs())
      for (const char* made : prefab.madeObjects) doorNames.insert(made);
    for (const auto& ref : reader.targets_)
      if (!reader.names.count(ref.target))
        throw Failure{ref.from, "target",
                      engine::quotedValue(ref.target) + " is not an object of the level"};
    for (const auto& ref : reader.doorTargets_)
      if (!reader.names.count(ref.target) && !doorNames.count(ref.target))
        throw Failure{ref.from, "station.doors",
                      engine::quotedValue(ref.target) + " is not a door of the level"};
    checkRequired(data);
    out.value = std::move(data);
  } catch (const Failure& f) {
    std::string where = f.object.empty() ? ""
                                         : (f.object.rfind("tagged", 0) == 0
                                                ? "object " + f.object + ": "
                                                : "object " + engine::quotedValue(f.object) + ": ");
    out.error =
        file + ": " + where + (f.field.empty() ? "" : "field \"" + f.field + "\" ") + f.what;
  }
  return out;
}

LevelParse loadLevelFile(int level) {
  LevelParse out;
  Palette palette;
  engine::JsonLoad paletteFile = engine::loadAssetJson(kPaletteFile);
  if (!paletteFile.value) {
    out.error = paletteFile.error;
    return out;
  }
  if (!paletteFile.value->is_object()) {
    out.error = std::string(kPaletteFile) + ": the file must hold an object of colours";
    return out;
  }
  for (const auto& [name, value] : paletteFile.value->items()) {
    std::optional<engine::Color> c =
        value.is_string() ? engine::colorFromHex(value.get<std::string>()) : std::nullopt;
    if (!c) {
      out.error = std::string(kPaletteFile) + ": field \"" + name +
                  "\" must be \"#rrggbb\" or \"#rrggbbaa\"";
      return out;
    }
    palette.emplace_back(name, *c);
  }
  const std::string file = levelFileName(level);
  engine::JsonLoad loaded = engine::loadAssetJson(file);
  if (!loaded.value) {
    out.error = loaded.error;
    return out;
  }
  return parseLevel(*loaded.value, file, level, palette);
}
