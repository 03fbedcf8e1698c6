#pragma once
// Level files: the content of one level as data, assets/levels/level_NN.json. A file holds
// the level's number, its mission text for the start panel, its rules (below), where the
// aeroplane starts (on aeroplane levels), the driving line the bots follow, the playable area
// ("area": "min" and "max" as [x, z], optional "floor" and "wall" heights), and a tree of objects.
// Each object has a name (unique in the level), an optional tag and transform, and any of:
//   look        primitive shape, size, colour (a palette name or "#rrggbb[aa]"), surface;
//   collider    box / sphere / capsule, solid or trigger (sizes default to the look's);
//   terrain     a height grid with its colours (collider and look);
//   prefab      "truck_rig" (the "Dummy" rig: one driveable truck per showroom truck),
//               "bus" (a vehicle level's own vehicle), "arrows" (direction markers), "ring",
//               "pickup" (a fuel pickup in the air: sphere, two rings, trigger and chime);
//   timeline, animator, checkpoints, checkpoint, respawn, shift_patch, station.
// The rules, after "title" and "mission":
//   kind        "vehicle" or "aeroplane";
//   countdown   seconds (vehicle levels only, above 0);
//   chaseCamera, chaseCameraAfterLoading   {"distance", "height", "heightOffset"}, written to
//               the chase camera at level start and when the loading sequence ends (vehicle
//               levels only; each may be left out, and then it is not written);
//   truckRig    true when the "Dummy" rig carries the chosen truck (vehicle levels only);
//   startOfPlay "truck scheme" or "aeroplane input" (vehicle levels only; an aeroplane level
//               always switches the aeroplane input on);
//   rateUs      completion asks for a rating;
//   closingSequence  start of play runs the rig's animator and the closing cut-scene
//               (vehicle levels with a truck rig only).
// Objects nest at most 64 deep in "children" (deeper is a malformed field).
// parseLevelFile() checks everything before anything is built: a missing or malformed file,
// field or required object gives one message naming the file, the object and the field.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/level_rules.h"
#include "platform/anim/animator.h"
#include "platform/core/height_grid.h"
#include "platform/core/math.h"
#include "platform/data/json_file.h"
#include "platform/data/loaded.h"
#include "platform/render/shape_renderer.h"

struct LookSpec {
  engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
  engine::Vec3 size = engine::Vec3::one();
  engine::Color color;
  engine::Surface surface = engine::Surface::Lit;
};

struct ColliderSpec {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  engine::Vec3 size = engine::Vec3::one();
  engine::Vec3 center;
  float radius = 0.5f;
  float height = 2.0f;
  bool trigger = false;
};

struct TerrainSpec {
  engine::HeightGrid grid;
  engine::Color color, highColor;
};

struct TrackSpec {
  bool activate = false;  // else a move
  std::string target;
  float start = 0, end = 1;
  engine::Vec3 from, to;
  bool rotate = false;
  engine::Vec3 fromEuler, toEuler;
};

struct TimelineSpec {
  float duration = 1;
  std::string signal;  // "picktimeplay", "droptimeplay" or empty
  std::vector<TrackSpec> tracks;
};

struct AnimatorSpec {
  std::vector<engine::AnimatorState> states;
  std::string defaultState;
  std::string target;  // empty: the object itself
  bool enabled = true;
};

struct CheckpointSpec {
  float maxSize = 4.0f, minSize = 1.4f, delayTime = 0.3f, speed = 7.0f;
};

struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  engine::Vec3 position, rotation;  // local; rotation as Euler angles in degrees
  engine::Vec3 scale = engine::Vec3::one();
  bool active = true;
  std::optional<LookSpec> look;
  std::optional<ColliderSpec> collider;
  std::optional<TerrainSpec> terrain;
  std::string prefab;
  std::optional<TimelineSpec> timeline;
  std::optional<AnimatorSpec> animator;
  bool checkpointCourse = false;  // a CheckpointManager over its children, in order
  std::optional<CheckpointSpec> checkpoint;
  std::string respawnPatch1, respawnPatch2;              // both set: the endless road
  bool shiftPatch = false;                               // trigger that shifts the endless road
  std::optional<std::vector<std::string>> stationDoors;  // a bus station and its doors
  std::vector<ObjectSpec> children;
};

/// The playable area of a level: a rectangle on the ground (world x and z) above a floor.
/// The builder closes it with barriers along its four edges, from the floor up to `wall`
/// above the ground, and the area guard fails the level when the player's vehicle is found
/// outside it or below the floor.
struct AreaSpec {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float floor = -15.0f;
  float wall = 1.2f;    // 0: no barriers (the edge is closed another way)
  engine::Color color;  // of the barriers: "color", else the palette's "barrier"
};

struct LevelData {
  std::string file;  // as named in messages
  int level = 0;
  std::string title;
  std::string mission;  // typed on the start panel
  LevelRules rules;
  engine::Vec3 startPosition, startRotation;  // aeroplane levels: the aeroplane's start
  std::vector<engine::Vec3> route;            // driving or flying line, in order
  std::optional<AreaSpec> area;
  std::vector<ObjectSpec> objects;
};

/// A level, or one line naming the file, the object and the field.
using LevelParse = engine::Loaded<LevelData>;

/// The file of level `level` relative to the asset folder: "levels/level_05.json".
std::string levelFileName(int level);
/// How many levels the asset folder holds: levels are numbered from 1 without gaps, so a
/// new level is its file (and its carousel picture) with the next number.
int levelCount();
/// The carousel picture of level `level` when the menu data lists none: "level_16".
std::string levelPictureName(int level);
/// The shared colour language of the levels: named colours (assets/levels/palette.json) that
/// level files use by name, so roads, water, loading points, goals and dangers look the same
/// on every level.
using Palette = std::vector<std::pair<std::string, engine::Color>>;
inline constexpr const char* kPaletteFile = "levels/palette.json";

/// Checks and reads a level from `json`; `file` names it in messages. `expectedLevel` is the
/// level the file must describe.
LevelParse parseLevel(const engine::Json& json, const std::string& file, int expectedLevel,
                      const Palette& palette);
/// Reads the palette and level `level`'s file from the asset folder.
LevelParse loadLevelFile(int level);
