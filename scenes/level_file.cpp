/*
 * Reads a level's JSON into plain specs and refuses it with one error line if anything is wrong.
 * Control runs from the palette to the level file, then through a recursive reader, a check of the
 * names that objects use for each other, and a check of the content the level's kind needs. The
 * reader does not throw on a bad field: it records the failure, returns defaults and goes on, and
 * the first failure decides the message. The data therefore counts only once the failure state has
 * been asked.
 */
#include "scenes/level_file.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/data/quoted_value.h"
#include "platform/data/strict_fields.h"
#include "platform/ui/screen_layout.h"
#include "scenes/level_prefabs.h"

namespace {

/// How deep objects may sit in each other's "children". The reader, the builder and the
/// checks walk the tree by recursion, one call per level.
constexpr int kMaxObjectDepth = 64;
/// Level numbers have two digits in their file names.
constexpr int kMaxLevel = 99;

/// A value that stands in for a field that failed: reading on from it fails again, which the
/// reader ignores, since only the first failure is reported.
const engine::Json kAbsent;

/// The bound of every number of a level file: far beyond any level, and plain in an error line.
constexpr float kMaxMagnitude = 1e6f;

// Walks the JSON and fills the specs, gathering on the way the names defined and the names
// referred to. Values returned after a failure are mere defaults, so callers test failed() before
// they judge a value or use it to choose a path.
class Reader {
 public:
  Reader(const engine::Json& json, const std::string& file, const Palette& palette)
      : fields_(json, file), palette_(palette) {}

  // Lets parseLevel add its reference failures to the same record, so that these and the field
  // failures end in one kind of error line.
  engine::StrictFields& fields() { return fields_; }

  // Reads the rules before the rest because the kind of level decides whether a start pose is
  // read. `expectedLevel` comes from the file name, and the number inside must agree with it.
  LevelData level(const engine::Json& json, int expectedLevel) {
    LevelData out;
    if (!json.is_object()) {
      fail("", "the file must hold an object");
      return out;
    }
    out.level = integer(json, "level", 1, kMaxLevel);
    if (failed()) return out;
    if (out.level != expectedLevel)
      fail("level",
           fmt::format("is {}, but the file is that of level {}", out.level, expectedLevel));
    out.title = text(json, "title");
    out.mission = text(json, "mission");
    out.rules = rules(json, out.level);
    if (failed()) return out;
    // Only an aeroplane level has its start pose in the level data; the rotation may be left out
    // and is then zero.
    if (out.rules.aeroplane()) {
      const engine::Json& start = field(json, "start");
      out.startPosition = vec3(start, "pos");
      out.startRotation = optVec3(start, "rot", {});
    }
    const engine::Json& route = field(json, "route");
    if (failed()) return out;
    if (!route.is_array() || route.size() < 2) {
      fail("route", "must list at least 2 points");
      return out;
    }
    for (size_t i = 0; i < route.size(); ++i)
      out.route.push_back(point(route[i], fmt::format("route[{}]", i)));
    if (const engine::Json* a = optional(json, "area")) out.area = area(*a);
    const engine::Json& objects = field(json, "objects");
    if (failed()) return out;
    if (!objects.is_array() || objects.empty()) {
      fail("objects", "must be a non-empty list");
      return out;
    }
    // Stops at the first object that fails, since what follows could not change the error line.
    for (const engine::Json& o : objects) {
      out.objects.push_back(objectSpec(o, 1));
      if (failed()) break;
    }
    return out;
  }

  // The name of each object read, children included. It serves twice: to refuse duplicates while
  // reading, and to resolve references once the tree is complete.
  std::set<std::string> names;

 private:
  bool failed() const { return fields_.failed(); }
  void fail(std::string_view field, std::string what) { fields_.fail(field, std::move(what)); }

  // The level's rules -------------------------------------------------------------------------
  LevelRules rules(const engine::Json& json, int levelNumber) {
    // The rules differ by kind: an aeroplane level returns early and must not carry the vehicle
    // fields, so that a setting without effect is reported instead of being ignored.
    LevelRules r;
    r.number = levelNumber;
    const std::string kind = text(json, "kind");
    if (failed()) return r;
    if (kind == "vehicle")
      r.kind = LevelRules::Kind::Vehicle;
    else if (kind == "aeroplane")
      r.kind = LevelRules::Kind::Aeroplane;
    else
      fail("kind", engine::quotedValue(kind) + " is not vehicle or aeroplane");
    r.rateUs = boolean(json, "rateUs");
    r.closingSequence = boolean(json, "closingSequence");
    if (failed()) return r;
    if (r.aeroplane()) {
      for (const char* onlyVehicle :
           {"countdown", "chaseCamera", "chaseCameraAfterLoading", "truckRig", "startOfPlay"})
        if (json.contains(onlyVehicle)) fail(onlyVehicle, "belongs to a vehicle level only");
      // The flag is still read on an aeroplane level, but there only false is accepted.
      if (r.closingSequence)
        fail("closingSequence", "belongs to a vehicle level with a truck rig only");
      return r;
    }
    r.countdown = number(field(json, "countdown"), "countdown");
    // Zero is refused as well as negative values, so a countdown has time to run.
    if (!failed() && !(r.countdown > 0)) fail("countdown", "must be above 0 seconds");
    if (const engine::Json* v = optional(json, "chaseCamera"))
      r.chaseCamera = chase(*v, "chaseCamera");
    if (const engine::Json* v = optional(json, "chaseCameraAfterLoading"))
      r.chaseCameraAfterLoading = chase(*v, "chaseCameraAfterLoading");
    r.truckRig = boolean(json, "truckRig");
    const std::string start = text(json, "startOfPlay");
    if (failed()) return r;
    if (start == "truck scheme")
      r.startOfPlay = LevelRules::StartOfPlay::TruckScheme;
    else if (start == "aeroplane input")
      r.startOfPlay = LevelRules::StartOfPlay::AeroplaneInput;
    else
      fail("startOfPlay",
           engine::quotedValue(start) + " is not \"truck scheme\" or \"aeroplane input\"");
    // Tested only here because `truckRig` is read after `closingSequence`.
    if (r.closingSequence && !r.truckRig)
      fail("closingSequence", "belongs to a vehicle level with a truck rig only");
    return r;
  }
  // `name` is the path of the object in the file, so an error reads for example
  // "chaseCamera.distance" and tells the two camera blocks apart.
  ChaseCameraValues chase(const engine::Json& j, const std::string& name) {
    ChaseCameraValues v;
    if (!j.is_object()) {
      fail(name, "must be an object with distance, height and heightOffset");
      return v;
    }
    v.distance = number(field(j, "distance"), name + ".distance");
    v.height = number(field(j, "height"), name + ".height");
    v.heightOffset = number(field(j, "heightOffset"), name + ".heightOffset");
    return v;
  }
  bool boolean(const engine::Json& j, const char* name) {
    bool out = false;
    fields_.on(j).flag(name, out);
    return out;
  }

  // Field access ---------------------------------------------------------------------------
  const engine::Json& field(const engine::Json& j, const char* name) {
    const engine::Json* v = fields_.on(j).field(name);
    return v ? *v : kAbsent;
  }
  const engine::Json* optional(const engine::Json& j, const char* name) {
    return fields_.on(j).present(name);
  }
  std::string text(const engine::Json& j, const char* name) {
    std::string out;
    fields_.on(j).text(name, out);
    return out;
  }
  std::string optText(const engine::Json& j, const char* name, std::string fallback) {
    const engine::Json* v = optional(j, name);
    // `fallback` is both the default and the output: it is overwritten when the field is present
    // and returned untouched when it is not.
    if (v) fields_.textOf(*v, name, fallback);
    return fallback;
  }
  int integer(const engine::Json& j, const char* name, int lo, int hi) {
    int out = 0;
    fields_.on(j).integer(name, out, lo, hi);
    return out;
  }
  float number(const engine::Json& v, const std::string& name) {
    float out = 0;
    // The shared bound applies to each number read this way, and also to the parts of vectors,
    // since they come through here.
    fields_.numberOf(v, name, out, -kMaxMagnitude, kMaxMagnitude);
    return out;
  }
  float optNumber(const engine::Json& j, const char* name, float fallback,
                  float lo = -kMaxMagnitude) {
    const engine::Json* v = optional(j, name);
    if (!v) return fallback;
    const float f = number(*v, name);
    // The bound itself is allowed: with `lo` 0 a value of 0 passes and -0.1 fails. It is tested on
    // a value from the file; the fallback is returned as it is.
    if (f < lo) fail(name, fmt::format("must be at least {}", lo));
    return f;
  }
  bool optBool(const engine::Json& j, const char* name, bool fallback) {
    return optional(j, name) ? boolean(j, name) : fallback;
  }
  engine::Vec3 vec(const engine::Json& v, const std::string& name) {
    if (!v.is_array() || v.size() != 3) {
      fail(name, "must be a list of 3 numbers");
      return {};
    }
    return {number(v[0], name), number(v[1], name), number(v[2], name)};
  }
  engine::Vec3 vec3(const engine::Json& j, const char* name) { return vec(field(j, name), name); }
  engine::Vec3 optVec3(const engine::Json& j, const char* name, engine::Vec3 fallback) {
    const engine::Json* v = optional(j, name);
    return v ? vec(*v, name) : fallback;
  }
  engine::Vec3 positiveVec3(const engine::Json& j, const char* name, engine::Vec3 fallback) {
    // The fallback goes through the same test as a value from the file, so it must be above 0 in
    // all three parts too.
    engine::Vec3 v = optVec3(j, name, fallback);
    if (!failed() && !(v.x > 0 && v.y > 0 && v.z > 0)) fail(name, "must be 3 numbers above 0");
    return v;
  }
  engine::Vec3 point(const engine::Json& v, const std::string& name) {
    // Two numbers are x and z on the ground: [40, 120] becomes (40, 0, 120). Three numbers are
    // taken as x, y and z.
    if (v.is_array() && v.size() == 2) return {number(v[0], name), 0, number(v[1], name)};
    return vec(v, name);
  }
  engine::Color color(const engine::Json& j, const char* name) {
    const engine::Json& v = field(j, name);
    if (failed()) return {};
    if (!v.is_string()) {
      fail(name, "must be a palette colour or \"#rrggbb\"");
      return {};
    }
    const std::string s = v.get<std::string>();
    // The leading "#" alone decides how the text is read, so a malformed hex colour is reported as
    // such and is not looked up in the palette.
    if (!s.empty() && s[0] == '#') {
      if (std::optional<engine::Color> c = engine::colorFromHex(s)) return *c;
      fail(name, engine::quotedValue(s) + " is not \"#rrggbb\" or \"#rrggbbaa\"");
      return {};
    }
    // The palette is a list of pairs searched from the front, and the names must match exactly,
    // including case.
    for (const auto& [key, value] : palette_)
      if (key == s) return value;
    fail(name, engine::quotedValue(s) + " is not a colour of the palette");
    return {};
  }

  AreaSpec area(const engine::Json& j) {
    AreaSpec a;
    if (!j.is_object()) {
      fail("area", "must be an object");
      return a;
    }
    // Reads one [x, z] corner: "min" of [-200, -50] gives minX -200 and minZ -50. After a failure
    // it returns zeros, and the test below both calls stops those from being compared.
    auto corner = [&](const char* name) {
      const engine::Json& v = field(j, name);
      if (failed()) return std::pair{0.0f, 0.0f};
      if (!v.is_array() || v.size() != 2) {
        fail(fmt::format("area.{}", name), "must be [x, z]");
        return std::pair{0.0f, 0.0f};
      }
      return std::pair{number(v[0], name), number(v[1], name)};
    };
    std::tie(a.minX, a.minZ) = corner("min");
    std::tie(a.maxX, a.maxZ) = corner("max");
    if (failed()) return a;
    // Equal values are refused as well, so the area has a real extent in x and in z.
    if (!(a.minX < a.maxX && a.minZ < a.maxZ))
      fail("area", "\"min\" must lie below \"max\" in x and in z");
    a.floor = optNumber(j, "floor", a.floor);
    if (!failed() && a.floor >= 0) fail("area.floor", "must lie below the ground (below 0)");
    // A wall of 0 is valid and means no barrier: the builder then places only the guard.
    a.wall = optNumber(j, "wall", a.wall, 0);
    if (j.contains("color")) {
      a.color = color(j, "color");
    } else {
      // Without a colour of its own the barrier takes the palette's "barrier" entry, or this light
      // grey if the palette has none.
      a.color = engine::Color{0.91f, 0.91f, 0.91f, 1};
      for (const auto& [key, value] : palette_)
        if (key == "barrier") a.color = value;
    }
    return a;
  }

  // Object parts ---------------------------------------------------------------------------
  LookSpec look(const engine::Json& j) {
    // Shape and surface are optional and default to a lit box of size 1, but the colour is read as
    // a field that must be there.
    LookSpec l;
    const std::string shape = optText(j, "shape", "box");
    static const std::map<std::string, engine::PrimitiveShape> kShapes = {
        {"box", engine::PrimitiveShape::Box},
        {"sphere", engine::PrimitiveShape::Sphere},
        {"cylinder", engine::PrimitiveShape::Cylinder},
        {"capsule", engine::PrimitiveShape::Capsule},
        {"plane", engine::PrimitiveShape::Plane},
        {"cone", engine::PrimitiveShape::Cone}};
    // An unreadable shape has failed already; going on would compare a default and gain nothing.
    if (failed()) return l;
    auto it = kShapes.find(shape);
    if (it == kShapes.end())
      fail("look.shape",
           engine::quotedValue(shape) + " is not box, sphere, cylinder, capsule, plane or cone");
    else
      l.shape = it->second;
    l.size = positiveVec3(j, "size", engine::Vec3::one());
    l.color = color(j, "color");
    const std::string surface = optText(j, "surface", "lit");
    if (failed()) return l;
    if (surface == "lit")
      l.surface = engine::Surface::Lit;
    else if (surface == "unlit")
      l.surface = engine::Surface::Unlit;
    else if (surface == "water")
      l.surface = engine::Surface::Water;
    else
      fail("look.surface", engine::quotedValue(surface) + " is not lit, unlit or water");
    return l;
  }

  ColliderSpec collider(const engine::Json& j, const std::optional<LookSpec>& lk) {
    ColliderSpec c;
    const std::string kind = optText(j, "kind", "box");
    if (failed()) return c;
    if (kind == "box")
      c.kind = ColliderSpec::Kind::Box;
    else if (kind == "sphere")
      c.kind = ColliderSpec::Kind::Sphere;
    else if (kind == "capsule")
      c.kind = ColliderSpec::Kind::Capsule;
    else
      fail("collider.kind", engine::quotedValue(kind) + " is not box, sphere or capsule");
    // The collider takes its defaults from the look, so the two match unless the file says
    // otherwise. A look of size (2, 3, 2) gives a 2 x 3 x 2 box, a radius of 1 and a height of 3;
    // without a look the size is 1 each way, the radius 0.5 and the height 1.
    const engine::Vec3 lookSize = lk ? lk->size : engine::Vec3::one();
    c.size = positiveVec3(j, "size", lookSize);
    c.center = optVec3(j, "center", {});
    // All dimensions are read whatever the kind is; the builder uses those that the kind needs.
    c.radius = optNumber(j, "radius", lookSize.x / 2, 0.01f);
    c.height = optNumber(j, "height", lookSize.y, 0.01f);
    c.trigger = optBool(j, "trigger", false);
    return c;
  }

  TerrainSpec terrain(const engine::Json& j) {
    TerrainSpec t;
    // At least 2 by 2 points are needed to span one cell, and the upper limit keeps a grid to 512
    // x 512 = 262144 heights.
    t.grid.columns = integer(j, "columns", 2, 512);
    t.grid.rows = integer(j, "rows", 2, 512);
    // One "spacing" serves both directions, so the cells are square.
    t.grid.spacingX = t.grid.spacingZ = optNumber(j, "spacing", 10.0f, 0.01f);
    const engine::Json& heights = field(j, "heights");
    if (failed()) return t;
    const size_t count = static_cast<size_t>(t.grid.columns) * static_cast<size_t>(t.grid.rows);
    if (heights.is_array()) {
      // The count must match exactly: 3 columns and 4 rows need 12 heights, no more and no fewer.
      if (heights.size() != count) {
        fail("terrain.heights", fmt::format("must hold columns x rows = {} heights", count));
        return t;
      }
      for (const engine::Json& h : heights) t.grid.heights.push_back(number(h, "terrain.heights"));
    } else if (heights.is_object()) {
      // Rolling hills: base + amplitude x sin(x / wavelength) x cos(z / wavelength), kept
      // flat within `flat` units of the grid's centre line along z (where a strip runs).
      const float base = optNumber(heights, "base", 0);
      const float amplitude = optNumber(heights, "amplitude", 0);
      const float wavelength = optNumber(heights, "wavelength", 50, 0.01f);
      const float flat = optNumber(heights, "flat", 0, 0);
      if (failed()) return t;
      // The centre line in x: 11 columns spaced 10 apart run from 0 to 100, so `mid` is 50.
      const float mid = static_cast<float>(t.grid.columns - 1) * t.grid.spacingX / 2;
      // Heights are stored row by row with the column moving fastest, so point (c, r) has index r
      // * columns + c.
      for (int r = 0; r < t.grid.rows; ++r)
        for (int c = 0; c < t.grid.columns; ++c) {
          const float x = static_cast<float>(c) * t.grid.spacingX,
                      z = static_cast<float>(r) * t.grid.spacingZ;
          // The comparison is strict: with `mid` 50, spacing 10 and `flat` 20 the points at x 40,
          // 50 and 60 lie at `base`, while those at 30 and 70 already follow the hills. A `flat`
          // of 0 levels nothing.
          const float w = std::fabs(x - mid) < flat ? 0.0f : 1.0f;
          t.grid.heights.push_back(base + w * amplitude * std::sin(x / wavelength) *
                                              std::cos(z / wavelength));
        }
    } else {
      fail("terrain.heights", "must be a list of heights or a hills description");
      return t;
    }
    t.color = color(j, "color");
    // Without a high colour both are the same and the terrain has a single colour.
    t.highColor = j.contains("highColor") ? color(j, "highColor") : t.color;
    return t;
  }

  TimelineSpec timeline(const engine::Json& j) {
    TimelineSpec t;
    // Read before the tracks, because a track without an "end" runs to this value: with duration 8
    // and neither "start" nor "end" it covers 0 to 8.
    t.duration = optNumber(j, "duration", 1, 0);
    t.signal = optText(j, "signal", "");
    if (failed()) return t;
    // The accepted signals are the two that the builder turns into handlers; an empty one means
    // that nothing is called at the end. A new signal must be added in both places.
    if (!t.signal.empty() && t.signal != "picktimeplay" && t.signal != "droptimeplay")
      fail("timeline.signal",
           engine::quotedValue(t.signal) + " is not picktimeplay or droptimeplay");
    if (const engine::Json* tracks = optional(j, "tracks")) {
      if (!tracks->is_array()) {
        fail("timeline.tracks", "must be a list");
        return t;
      }
      for (const engine::Json& k : *tracks) {
        TrackSpec tr;
        const std::string kind = text(k, "kind");
        if (failed()) return t;
        if (kind != "move" && kind != "activate")
          fail("timeline.tracks.kind", engine::quotedValue(kind) + " is not move or activate");
        // An "activate" track has no path, so "from" and "to" are read for "move" tracks only.
        tr.activate = kind == "activate";
        tr.target = text(k, "target");
        tr.start = optNumber(k, "start", 0, 0);
        tr.end = optNumber(k, "end", t.duration, 0);
        if (!tr.activate) {
          tr.from = vec3(k, "from");
          tr.to = vec3(k, "to");
          // Either angle is enough to make the track rotate, and the one left out counts as zero
          // rotation. With neither, `rotate` stays unset.
          if (k.contains("fromRot") || k.contains("toRot")) {
            tr.rotate = true;
            tr.fromEuler = optVec3(k, "fromRot", {});
            tr.toEuler = optVec3(k, "toRot", {});
          }
        }
        // Only noted here, since the target may stand later in the file. The object being read is
        // kept with it, so that the error names the object that holds the bad reference.
        targets_.push_back({fields_.objectName(), tr.target});
        t.tracks.push_back(tr);
      }
    }
    return t;
  }

  AnimatorSpec animator(const engine::Json& j) {
    AnimatorSpec a;
    const engine::Json& states = field(j, "states");
    if (failed()) return a;
    if (!states.is_array() || states.empty()) {
      fail("animator.states", "must be a non-empty list");
      return a;
    }
    // The states keep their order in the file; each needs a name and a position, while rotation,
    // seconds and next state have defaults.
    for (const engine::Json& s : states) {
      engine::AnimatorState st;
      st.name = text(s, "name");
      st.localPosition = vec3(s, "pos");
      st.localEulerAngles = optVec3(s, "rot", {});
      st.seconds = optNumber(s, "seconds", 0.5f, 0);
      st.next = optText(s, "next", "");
      a.states.push_back(st);
    }
    a.defaultState = optText(j, "default", "");
    a.target = optText(j, "target", "");
    // An empty target is no reference and must not reach the check, which would look for an object
    // without a name.
    if (!a.target.empty()) targets_.push_back({fields_.objectName(), a.target});
    a.enabled = optBool(j, "enabled", true);
    return a;
  }

  /// `depth`: 1 for an object of the level's "objects", one more in each "children".
  ObjectSpec objectSpec(const engine::Json& j, int depth) {
    ObjectSpec o;
    if (!j.is_object()) {
      fail("objects", "every object must be an object");
      return o;
    }
    // Copied before setObject replaces it. Putting it back after the object is read makes later
    // failures name the enclosing object again, for instance once its children are done.
    const std::string outer = fields_.objectName();
    o.name = text(j, "name");
    if (failed()) return o;
    // An empty name is refused because names are the keys by which the builder and the reference
    // check find objects.
    if (o.name.empty()) {
      fail("name", "must not be empty");
      return o;
    }
    fields_.setObject(o.name);
    readObject(j, depth, o);
    fields_.setObject(outer);
    return o;
  }

  /// The fields of object `o` after its name.
  void readObject(const engine::Json& j, int depth, ObjectSpec& o) {
    // insert reports false in `second` when the name was there already. Names are unique over the
    // whole level, not just among siblings, because the builder keeps them in a single map.
    if (!names.insert(o.name).second) fail("name", "is used by another object of the level");
    o.tag = optText(j, "tag", o.tag);
    o.position = optVec3(j, "pos", {});
    o.rotation = optVec3(j, "rot", {});
    o.scale = positiveVec3(j, "scale", engine::Vec3::one());
    o.active = optBool(j, "active", true);
    if (const engine::Json* v = optional(j, "look")) o.look = look(*v);
    // Must follow the look, whose size supplies the collider's defaults.
    if (const engine::Json* v = optional(j, "collider")) o.collider = collider(*v, o.look);
    if (const engine::Json* v = optional(j, "terrain")) o.terrain = terrain(*v);
    if (optional(j, "prefab")) {
      o.prefab = text(j, "prefab");
      // An unknown prefab is refused here with the list of valid ones; the builder would just make
      // no prefab for it.
      if (!failed() && !scenes::findLevelPrefab(o.prefab))
        fail("prefab", engine::quotedValue(o.prefab) + " is not " + scenes::levelPrefabNames());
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
      // Both road patches have to be objects of the level, and are checked with the other targets
      // at the end.
      targets_.push_back({o.name, o.respawnPatch1});
      targets_.push_back({o.name, o.respawnPatch2});
    }
    o.shiftPatch = optBool(j, "shift_patch", false);
    if (const engine::Json* v = optional(j, "station")) {
      const engine::Json& doors = field(*v, "doors");
      if (failed()) return;
      if (!doors.is_array() || doors.empty()) return fail("station.doors", "must list the doors");
      std::vector<std::string> list;
      for (const engine::Json& d : doors) {
        if (!d.is_string()) return fail("station.doors", "must list door names");
        list.push_back(d.get<std::string>());
        // Kept apart from the other targets, because a door may also be a part made by a prefab
        // and so not stand in the file.
        doorTargets_.push_back({o.name, list.back()});
      }
      o.stationDoors = list;
    }
    if (const engine::Json* v = optional(j, "children")) {
      if (!v->is_array()) return fail("children", "must be a list");
      // An object at depth 64 may have an empty "children" list but no child. The test comes
      // before the descent, so the recursion here, and later in the builder, stays bounded.
      if (!v->empty() && depth >= kMaxObjectDepth)
        return fail("children",
                    fmt::format("nests objects deeper than {} levels", kMaxObjectDepth));
      for (const engine::Json& c : *v) {
        o.children.push_back(objectSpec(c, depth + 1));
        if (failed()) return;
      }
    }
    // Comes after the children are read, since it depends on their number.
    if (o.checkpointCourse && o.children.empty())
      fail("checkpoints", "a checkpoint course needs at least one checkpoint child");
  }

 public:
  struct Reference {
    std::string from, target;
  };
  std::vector<Reference> targets_;
  std::vector<Reference> doorTargets_;

 private:
  engine::StrictFields fields_;
  const Palette& palette_;
};

// Required content ------------------------------------------------------------------------------

void collect(const std::vector<ObjectSpec>& objects, std::vector<const ObjectSpec*>& out) {
  // Lists each object before its children, in file order. The pointers lead into the level data,
  // so they hold only while its vectors are not changed or moved.
  for (const ObjectSpec& o : objects) {
    out.push_back(&o);
    collect(o.children, out);
  }
}

// With several objects of one tag the first in that order is returned, so the checks below judge
// that one alone.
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

/// What the level lacks of its required content, or nothing.
std::optional<engine::FieldFailure> checkRequired(const LevelData& level) {
  // Runs on a level that has been read without failure and stops at the first thing missing. It
  // flattens the tree first, so the required objects may sit at any depth.
  std::vector<const ObjectSpec*> all;
  collect(level.objects, all);
  auto missingTag = [&](const char* tag, const char* why) -> std::optional<engine::FieldFailure> {
    if (withTag(all, tag)) return std::nullopt;
    return engine::FieldFailure{fmt::format("tagged \"{}\"", tag), "tag",
                                std::string("no object carries it (") + why + ")"};
  };
  if (level.rules.vehicle()) {
    for (const auto& [tag, why] :
         {std::pair{"PickupPoint", "the loading point"},
          std::pair{"Droppoint", "the unloading point"}, std::pair{"Win", "the goal"},
          std::pair{"check", "the checkpoint holder"}})
      if (auto missing = missingTag(tag, why)) return missing;
    // Looked up directly and not through missingTag, because the holder itself is needed for the
    // count of its children.
    const ObjectSpec* holder = withTag(all, "Timeline");
    if (!holder)
      return engine::FieldFailure{"tagged \"Timeline\"", "tag",
                                  "no object carries it (the cut-scene holder)"};
    if (holder->children.size() < 3)
      return engine::FieldFailure{holder->name, "children",
                                  "the cut-scene holder needs its three cut-scene objects"};
    // The builder hands these two objects to the controller by the same names, so a change of name
    // must be made in both places.
    for (const char* crane : {"PlayTimelinePick", "PlayTimelineDrop"}) {
      const ObjectSpec* o = named(all, crane);
      if (!o) return engine::FieldFailure{crane, "name", "no object has it (the crane timeline)"};
      if (!o->timeline) return engine::FieldFailure{crane, "timeline", "is missing"};
    }
    // The level's vehicle comes either from the truck rig or, without one, from a bus prefab
    // somewhere in the tree.
    if (level.rules.truckRig) {
      const ObjectSpec* rig = withTag(all, "Dummy");
      if (!rig)
        return engine::FieldFailure{"tagged \"Dummy\"", "tag",
                                    "no object carries it (the truck rig)"};
      if (rig->prefab != "truck_rig")
        return engine::FieldFailure{rig->name, "prefab", "the \"Dummy\" rig must be a truck_rig"};
    } else {
      bool bus = false;
      for (const ObjectSpec* o : all) bus = bus || o->prefab == "bus";
      if (!bus)
        return engine::FieldFailure{
            "bus", "prefab", fmt::format("level {} needs its own vehicle (a bus)", level.level)};
    }
  } else {
    if (auto missing = missingTag("Finishpoint", "the finish strip")) return missing;
    bool pickup = false;
    // One walk does both jobs: it notes whether there is a pickup and refuses tags that are wrong
    // on an aeroplane level.
    for (const ObjectSpec* o : all) {
      pickup = pickup || o->prefab == "pickup";
      // The aeroplane's own collider collects pickups; nothing in a level may pose as it.
      if (o->tag == "FuelPickup")
        return engine::FieldFailure{
            o->name, "tag",
            "\"FuelPickup\" marks the aeroplane's collector; a pickup is the \"pickup\" prefab"};
      // The aeroplane meets water through a trigger volume.
      if (o->tag == "Waterfail" && !(o->collider && o->collider->trigger))
        return engine::FieldFailure{o->name, "collider",
                                    "water on an aeroplane level must be a trigger volume"};
    }
    if (!pickup)
      return engine::FieldFailure{"pickup", "prefab",
                                  "an aeroplane level needs at least one fuel pickup"};
  }
  return std::nullopt;
}

}  // namespace

// The number is padded to two digits: level 7 gives "levels/level_07.json".
std::string levelFileName(int level) { return fmt::format("levels/level_{:02}.json", level); }

std::string levelPictureName(int level) { return fmt::format("level_{:02}", level); }

// Counts upward from 1 and stops at the first file that is not there, so levels must be numbered
// without a gap: with 1 to 5 and 7 present the result is 5.
int levelCount() {
  int count = 0;
  while (count < kMaxLevel && engine::assetFileExists(levelFileName(count + 1))) ++count;
  return count;
}

/// The error line of `f`: an object found by its tag is named as such, unquoted.
static std::string lineOf(const std::string& file, const engine::FieldFailure& f) {
  // rfind with position 0 tests for a prefix. A missing goal gives: object tagged "Win": field
  // "tag" no object carries it (the goal). Without an object or a field that piece is left out.
  const std::string where = f.object.empty() ? ""
                            : f.object.rfind("tagged", 0) == 0
                                ? "object " + f.object + ": "
                                : "object " + engine::quotedValue(f.object) + ": ";
  return file + ": " + where + (f.field.empty() ? "" : "field \"" + f.field + "\" ") + f.what;
}

// Checks in three stages: the fields, then the references, then the required content. Each stage
// relies on the one before, and the data is handed out only if all three pass.
LevelParse parseLevel(const engine::Json& json, const std::string& file, int expectedLevel,
                      const Palette& palette) {
  Reader reader(json, file, palette);
  LevelData data = reader.level(json, expectedLevel);
  data.file = file;
  engine::StrictFields& fields = reader.fields();
  if (!fields.failed()) {
    // Parts made by prefabs are not among the names the reader gathered, so their names are
    // collected from the prefab list. Only doors may use them; other targets must be objects of
    // the file.
    std::set<std::string> doorNames;  // made by prefabs
    for (const scenes::LevelPrefab& prefab : scenes::levelPrefabs())
      for (const char* made : prefab.madeObjects) doorNames.insert(made);
    for (const auto& ref : reader.targets_)
      if (!reader.names.count(ref.target)) {
        // Names the object that holds the reference, because by now the reader has left it.
        fields.setObject(ref.from);
        fields.fail("target", engine::quotedValue(ref.target) + " is not an object of the level");
      }
    for (const auto& ref : reader.doorTargets_)
      if (!reader.names.count(ref.target) && !doorNames.count(ref.target)) {
        fields.setObject(ref.from);
        fields.fail("station.doors",
                    engine::quotedValue(ref.target) + " is not a door of the level");
      }
  }
  if (fields.failed()) return LevelParse::failure(lineOf(file, *fields.failure()));
  // A missing piece is returned as a value and not recorded in `fields`, but it goes through the
  // same lineOf and so reads like the other errors.
  if (std::optional<engine::FieldFailure> missing = checkRequired(data))
    return LevelParse::failure(lineOf(file, *missing));
  LevelParse out;
  out.value = std::move(data);
  return out;
}

// Loads the palette first, since the colours are resolved while the level is read. A fault in the
// palette is therefore reported before the level file is opened.
LevelParse loadLevelFile(int level) {
  Palette palette;
  engine::JsonLoad paletteFile = engine::loadAssetJson(kPaletteFile);
  if (!paletteFile.value) return LevelParse::failureOf(paletteFile);
  engine::StrictFields colours(*paletteFile.value, kPaletteFile);
  if (!paletteFile.value->is_object()) colours.fail("", "the file must hold an object of colours");
  for (const auto& [name, value] : paletteFile.value->items()) {
    // Also ends the loop at once for a palette that is not an object, which has failed just above.
    if (colours.failed()) break;
    // A value that is not a string counts as no colour and gets the same message as bad hex text.
    std::optional<engine::Color> c =
        value.is_string() ? engine::colorFromHex(value.get<std::string>()) : std::nullopt;
    if (c)
      palette.emplace_back(name, *c);
    else
      colours.fail(name, "must be \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (colours.failed()) return LevelParse::failure(colours.line());
  const std::string file = levelFileName(level);
  engine::JsonLoad loaded = engine::loadAssetJson(file);
  if (!loaded.value) return LevelParse::failureOf(loaded);
  // `palette` is a local that the reader holds by reference; this is sound because the specs store
  // the colours themselves and the reader ends inside the call.
  return parseLevel(*loaded.value, file, level, palette);
}
