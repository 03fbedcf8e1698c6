// Level files: every shipped level reads; a broken one is named in one error line (file,
// object, field), is not started, and the game goes back to a working menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/data/json_file.h"
#include "scenes/level_file.h"
#include "tests/flow/gameplay_fixture.h"
#include "tests/support/error_lines.h"
#include "tests/support/game_process.h"

namespace gameplay_test {
namespace {

using engine::Json;

// Throws on failure instead of returning an empty value, so a test that depends on a shipped file
// stops with the loader's own message. The caller gets a copy it may damage freely.
Json shippedLevel(int level) {
  engine::JsonLoad loaded = engine::loadAssetJson(levelFileName(level));
  if (!loaded.value) throw std::runtime_error(loaded.error);
  return *loaded.value;
}

// parseLevel takes its palette as an argument, so tests that hand it edited JSON need one of their
// own; loadLevelFile needs only the level number.
Palette shippedPalette() {
  // The palette as loadLevelFile reads it, through a level that is known to load.
  Palette palette;
  engine::JsonLoad file = engine::loadAssetJson(kPaletteFile);
  for (const auto& [name, value] : file.value->items()) {
    const std::string hex = value.get<std::string>();
    // Reads two hex digits starting at `at` and scales them to 0..1. Offset 0 holds the leading
    // character, so the pairs start at 1, 3, 5 and 7: "e8" at 1 becomes 232 / 255, about 0.91.
    auto channel = [&](size_t at) {
      return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // Nine characters are the leading one and four pairs, so the last pair is the alpha; with a
    // shorter value the colour is opaque.
    palette.emplace_back(name, engine::Color{channel(1), channel(3), channel(5),
                                             hex.size() == 9 ? channel(7) : 1.0f});
  }
  return palette;
}

/// Calls `f` on every object of the tree, depth first.
void eachObject(Json& objects, const std::function<void(Json&)>& f) {
  for (Json& o : objects) {
    // The callback runs before the children are looked up, so changes it makes to them are seen by
    // the descent. It must not add or remove siblings, because the loop is iterating over that
    // array.
    f(o);
    if (o.contains("children")) eachObject(o["children"], f);
  }
}
/// Removes the first object for which `match` holds.
bool removeObject(Json& objects, const std::function<bool(const Json&)>& match) {
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if (match(*it)) {
      // Erasing takes the object's whole subtree with it and invalidates `it`, so the function has
      // to return at once rather than go on with the loop.
      objects.erase(it);
      return true;
    }
    // A true from below ends every outer loop too, which is what limits the removal to one object
    // in the whole tree.
    if (it->contains("children") && removeObject((*it)["children"], match)) return true;
  }
  // Callers in the case table ignore this result: if nothing matched, the level is still whole,
  // parses, and fails the case at its ASSERT_FALSE.
  return false;
}

TEST(LevelFiles, EveryShippedLevelReadsWithItsContent) {
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    LevelParse parsed = loadLevelFile(level);
    // ASSERT rather than EXPECT, because the lines below dereference the value; the first level
    // that does not load ends the test.
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(parsed.value->level, level);
    EXPECT_FALSE(parsed.value->mission.empty());
    EXPECT_GE(parsed.value->route.size(), 2u) << "a line for the bots";
  }
}

TEST(LevelFiles, ShippedLevelsAreNotOneMapRepeated) {
  // Vehicle levels differ in route length and layout.
  std::set<int> lengths;
  for (int level : {3, 5, 7, 9, 11, 13, 15}) {
    LevelParse parsed = loadLevelFile(level);
    ASSERT_TRUE(parsed.value) << parsed.error;
    float length = 0;
    const auto& r = parsed.value->route;
    // Sums the straight stretches between neighbouring points. Starting at 1 gives each point a
    // predecessor, and a route of one point or none adds up to 0.
    for (size_t i = 1; i < r.size(); ++i) length += engine::distance(r[i - 1], r[i]);
    // To the metre: two routes of a copied map are the same length to the centimetre, while
    // the harbour and the forest differ by only a few metres.
    lengths.insert(static_cast<int>(length));
  }
  // The set keeps one entry per length, so a size below 7 means that at least two of the seven
  // levels share one.
  EXPECT_EQ(lengths.size(), 7u) << "each vehicle route has its own length";
}

// Every level is closed: its area holds the whole driving or flying line with room to spare,
// the aeroplane's start, and its floor lies below the ground.
TEST(LevelFiles, EveryShippedLevelHasAnAreaAroundItsRoute) {
  constexpr float kMargin = 4.0f;
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    LevelParse parsed = loadLevelFile(level);
    ASSERT_TRUE(parsed.value) << parsed.error;
    ASSERT_TRUE(parsed.value->area) << "no \"area\"";
    const AreaSpec& a = *parsed.value->area;
    // A copy, since the aeroplane's start may be appended to it. Vehicle levels are checked on the
    // route alone.
    std::vector<engine::Vec3> points = parsed.value->route;
    if (parsed.value->rules.aeroplane()) points.push_back(parsed.value->startPosition);
    for (const engine::Vec3& p : points) {
      // The margin shrinks the area on all four sides: with minX at -10, a point at x = -6 passes
      // and one at -7 fails. Height has no margin; a point only has to be above the floor.
      EXPECT_GE(p.x, a.minX + kMargin);
      EXPECT_LE(p.x, a.maxX - kMargin);
      EXPECT_GE(p.z, a.minZ + kMargin);
      EXPECT_LE(p.z, a.maxZ - kMargin);
      EXPECT_GT(p.y, a.floor);
    }
    EXPECT_GT(a.wall, 0.0f) << "barriers a player can see";
  }
}

// After loading the way to the unloading bay shows, after unloading the way to the goal:
// each cut-scene object holds a beacon and direction markers.
TEST(LevelFiles, EveryVehicleLevelShowsTheWayAfterLoadingAndUnloading) {
  for (int level : {3, 5, 7, 9, 11, 13, 15}) {
    SCOPED_TRACE(level);
    LevelParse parsed = loadLevelFile(level);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const ObjectSpec* holder = nullptr;
    // A std::function because the lambda calls itself, which it can do only through a variable
    // declared beforehand.
    std::function<void(const std::vector<ObjectSpec>&)> seek =
        [&](const std::vector<ObjectSpec>& objects) {
          for (const ObjectSpec& o : objects) {
            // Keeps a pointer into the parsed level, so `parsed` must outlive its use. The search
            // does not stop at a match: with several such objects the last one visited would win.
            if (o.tag == "Timeline") holder = &o;
            seek(o.children);
          }
        };
    seek(parsed.value->objects);
    ASSERT_NE(holder, nullptr);
    // Guards the indexing of children 0 and 1 below; any further children are not checked.
    ASSERT_GE(holder->children.size(), 2u);
    for (size_t k : {0u, 1u}) {
      SCOPED_TRACE(holder->children[k].name);
      bool beacon = false, arrows = false;
      for (const ObjectSpec& cue : holder->children[k].children) {
        // `look` is optional, so it is tested before its shape is read. Both flags only ever turn
        // true, so the order of the cues does not matter, but only direct children count.
        beacon = beacon || (cue.look && cue.look->shape == engine::PrimitiveShape::Cylinder);
        arrows = arrows || cue.prefab == "arrows";
      }
      EXPECT_TRUE(beacon);
      EXPECT_TRUE(arrows);
    }
  }
}

// What the level controller and the mission rules take from each shipped level's file.
TEST(LevelFiles, EveryShippedLevelSaysItsRules) {
  using Start = LevelRules::StartOfPlay;
  struct Chase {
    float distance, height, offset;
  };
  struct Case {
    int level;
    float countdown;  // 0: an aeroplane level
    std::optional<Chase> chase, afterLoading;
    bool truckRig;
    Start start;
    bool rateUs, closing;
  };
  // One row per level in order. An empty Chase means the file must not give those values, which is
  // checked just like a wrong number would be.
  const Case cases[] = {
      {1, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {2, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {3, 160, Chase{10, 6, 1.5f}, {}, true, Start::TruckScheme, true, false},
      {4, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {5, 160, Chase{7.5f, 5, 2.5f}, {}, true, Start::TruckScheme, false, false},
      {6, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {7, 160, Chase{10, 4, 1.5f}, {}, true, Start::TruckScheme, false, false},
      {8, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {9, 170, Chase{10, 4, 1.5f}, {}, true, Start::TruckScheme, false, false},
      {10, 0, {}, {}, false, Start::AeroplaneInput, true, false},
      {11, 180, Chase{8, 4, 1.5f}, Chase{10, 10, 5}, false, Start::AeroplaneInput, false, false},
      {12, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {13, 210, Chase{4, 3, 1.5f}, Chase{6, 5, 2.5f}, true, Start::TruckScheme, false, false},
      {14, 0, {}, {}, false, Start::AeroplaneInput, false, false},
      {15, 160, Chase{9.25f, 5, 2.5f}, {}, true, Start::TruckScheme, false, true},
  };
  // Ties the table to the number of levels: adding a level fails here as a reminder to add its
  // row.
  EXPECT_EQ(levelCount(), 15);
  auto same = [](const std::optional<ChaseCameraValues>& got, const std::optional<Chase>& want) {
    // If either side is empty, they match only when both are. Past this line both hold values and
    // may be dereferenced.
    if (!got || !want) return got.has_value() == want.has_value();
    // Exact comparison works because the numbers in the table, such as 7.5 and 9.25, are ones a
    // float holds without rounding.
    return got->distance == want->distance && got->height == want->height &&
           got->heightOffset == want->offset;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelParse parsed = loadLevelFile(c.level);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const LevelRules& r = parsed.value->rules;
    EXPECT_EQ(r.number, c.level);
    // The kind is derived from the countdown column, so a row cannot describe a level as both: 160
    // expects a vehicle level, 0 an aeroplane level.
    EXPECT_EQ(r.vehicle(), c.countdown > 0);
    EXPECT_EQ(r.aeroplane(), c.countdown == 0);
    EXPECT_EQ(r.countdown, c.countdown);
    EXPECT_TRUE(same(r.chaseCamera, c.chase));
    EXPECT_TRUE(same(r.chaseCameraAfterLoading, c.afterLoading));
    EXPECT_EQ(r.truckRig, c.truckRig);
    // The start of play cannot be derived from the kind of level: 11 is a vehicle level, yet it
    // has no truck rig and starts with AeroplaneInput.
    EXPECT_EQ(r.startOfPlay, c.start);
    EXPECT_EQ(r.rateUs, c.rateUs);
    EXPECT_EQ(r.closingSequence, c.closing);
  }
}

// The prefab names a file may use are those the builder makes.
TEST(LevelFiles, AnUnknownPrefabIsNamedWithTheKnownOnes) {
  Json json = shippedLevel(5);
  json["objects"][0]["prefab"] = "hovercraft";
  LevelParse parsed = parseLevel(json, levelFileName(5), 5, shippedPalette());
  ASSERT_FALSE(parsed.value);
  // The message lists the known names in a fixed order, so adding or reordering prefabs means
  // updating this text.
  EXPECT_NE(parsed.error.find("\"hovercraft\" is not truck_rig, bus, arrows, ring or pickup"),
            std::string::npos)
      << parsed.error;
}

TEST(LevelFiles, AnAreaIsReadWithItsDefaults) {
  Json json = shippedLevel(3);
  // Replaces the whole area, so nothing of the shipped one remains: floor, wall and colour have to
  // come from the parser. The second number of each corner is z, not y.
  json["area"] = Json::parse(R"({"min": [-5, -6], "max": [7, 8]})");
  LevelParse parsed = parseLevel(json, levelFileName(3), 3, shippedPalette());
  ASSERT_TRUE(parsed.value) << parsed.error;
  ASSERT_TRUE(parsed.value->area);
  const AreaSpec& a = *parsed.value->area;
  EXPECT_EQ(a.minX, -5);
  EXPECT_EQ(a.minZ, -6);
  EXPECT_EQ(a.maxX, 7);
  EXPECT_EQ(a.maxZ, 8);
  EXPECT_EQ(a.floor, -15);
  EXPECT_FLOAT_EQ(a.wall, 1.2f);
  EXPECT_FLOAT_EQ(a.color.r, 0xe8 / 255.0f) << "the palette's barrier colour";
}

TEST(LevelFiles, BrokenContentIsOneLineNamingFileObjectAndField) {
  struct Case {
    const char* what;
    int level;
    std::function<void(Json&)> breakIt;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"the goal removed",
       5,
       [](Json& j) {
         // value() with a default lets objects without a tag pass through the match as an empty
         // string instead of throwing.
         removeObject(j["objects"], [](const Json& o) { return o.value("tag", "") == "Win"; });
       },
       {"\"Win\"", "tag"}},
      {"the truck rig removed",
       3,
       [](Json& j) {
         removeObject(j["objects"], [](const Json& o) { return o.value("tag", "") == "Dummy"; });
       },
       {"\"Dummy\"", "tag"}},
      {"a crane timeline removed",
       9,
       [](Json& j) {
         removeObject(j["objects"],
                      [](const Json& o) { return o.value("name", "") == "PlayTimelinePick"; });
       },
       {"PlayTimelinePick"}},
      {"the finish strip removed",
       2,
       [](Json& j) {
         removeObject(j["objects"],
                      [](const Json& o) { return o.value("tag", "") == "Finishpoint"; });
       },
       {"\"Finishpoint\""}},
      {"an unknown colour",
       7,
       [](Json& j) { j["objects"][0]["look"]["color"] = "tartan"; },
       {"\"SouthBank\"", "color", "tartan"}},
      {"a size that is not three numbers",
       11,
       [](Json& j) {
         j["objects"][0]["look"]["size"] = Json::array({1, "two", 3});
       },
       {"\"Ground\"", "size"}},
      {"a route that is not a list", 13, [](Json& j) { j["route"] = "north"; }, {"route"}},
      {"the file of another level", 15, [](Json& j) { j["level"] = 14; }, {"level"}},
      {"an object without a name", 5, [](Json& j) { j["objects"][0].erase("name"); }, {"name"}},
      {"two objects of one name",
       3,
       [](Json& j) { j["objects"][1]["name"] = j["objects"][0]["name"]; },
       {"\"Ground\"", "name"}},
      {"a timeline driving an object that is not there",
       5,
       [](Json& j) {
         // The timeline sits at some depth in the tree, so all objects are visited and the name
         // picks the one to change; its position in the file may move without breaking this case.
         eachObject(j["objects"], [](Json& o) {
           if (o.value("name", "") == "PlayTimelinePick")
             o["timeline"]["tracks"][0]["target"] = "Nowhere";
         });
       },
       {"PlayTimelinePick", "target", "Nowhere"}},
      {"an area that is not an object", 3, [](Json& j) { j["area"] = 5; }, {"area"}},
      {"an area without its far corner", 5, [](Json& j) { j["area"].erase("max"); }, {"max"}},
      {"an area corner of three numbers",
       7,
       [](Json& j) {
         j["area"]["min"] = Json::array({0, 0, 0});
       },
       {"area.min", "[x, z]"}},
      {"an area turned inside out",
       9,
       [](Json& j) { std::swap(j["area"]["min"], j["area"]["max"]); },
       {"area", "below"}},
      {"an area floor above the ground",
       11,
       [](Json& j) { j["area"]["floor"] = 2; },
       {"area.floor"}},
      {"an area floor that is not a number",
       13,
       [](Json& j) { j["area"]["floor"] = "deep"; },
       {"floor"}},
      {"a negative barrier height", 1, [](Json& j) { j["area"]["wall"] = -1; }, {"wall"}},
      {"an unknown barrier colour",
       2,
       [](Json& j) { j["area"]["color"] = "tartan"; },
       {"color", "tartan"}},
      {"an unknown kind", 3, [](Json& j) { j["kind"] = "boat"; }, {"kind", "boat"}},
      {"a level without a kind", 4, [](Json& j) { j.erase("kind"); }, {"kind", "missing"}},
      {"a countdown on an aeroplane level",
       2,
       [](Json& j) { j["countdown"] = 100; },
       {"countdown", "vehicle level"}},
      {"a vehicle level without a countdown",
       5,
       [](Json& j) { j.erase("countdown"); },
       {"countdown", "missing"}},
      {"a countdown of no time", 7, [](Json& j) { j["countdown"] = 0; }, {"countdown", "above 0"}},
      {"a chase camera without its height",
       9,
       [](Json& j) { j["chaseCamera"].erase("height"); },
       {"height", "missing"}},
      {"values after loading that are not numbers",
       13,
       [](Json& j) { j["chaseCameraAfterLoading"]["distance"] = "far"; },
       {"chaseCameraAfterLoading.distance"}},
      {"an unknown start of play",
       15,
       [](Json& j) { j["startOfPlay"] = "pedals"; },
       {"startOfPlay", "pedals"}},
      {"a closing sequence without a truck rig",
       11,
       [](Json& j) { j["closingSequence"] = true; },
       {"closingSequence", "truck rig"}},
      {"a rating question that is not true or false",
       10,
       [](Json& j) { j["rateUs"] = "yes"; },
       {"rateUs"}},
  };
  // Read once for all cases, as none of them changes the palette. The level's JSON is read anew
  // for each case, so one case's damage cannot cause the next one's error.
  const Palette palette = shippedPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json json = shippedLevel(c.level);
    c.breakIt(json);
    const std::string file = levelFileName(c.level);
    LevelParse parsed = parseLevel(json, file, c.level, palette);
    ASSERT_FALSE(parsed.value);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    // rfind with position 0 can match only at the very start, so this checks that the line begins
    // with the file name rather than merely containing it.
    EXPECT_EQ(parsed.error.rfind(file, 0), 0u) << parsed.error;
    for (const std::string& m : c.mentions)
      EXPECT_NE(parsed.error.find(m), std::string::npos) << m << " in: " << parsed.error;
  }
}

TEST(LevelFiles, AHugeBadValueIsCutInTheErrorLine) {
  // Declared before the cases because their lambdas capture it by reference.
  const std::string huge(100'000, 'q');
  struct Case {
    const char* what;
    int level;
    std::function<void(Json&)> breakIt;
    std::string mention;
  };
  const Case cases[] = {
      {"a colour", 7, [&](Json& j) { j["objects"][0]["look"]["color"] = huge; }, "field \"color\""},
      {"an object's name", 3,
       [&](Json& j) {
         // The bad colour supplies the error; the huge name then appears only as the object the
         // error is about, which checks the cut on names as well as on values.
         j["objects"][0]["look"]["color"] = "tartan";
         j["objects"][0]["name"] = huge;
       },
       "tartan"},
      {"a prefab", 5, [&](Json& j) { j["objects"][0]["prefab"] = huge; }, "field \"prefab\""},
  };
  const Palette palette = shippedPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json json = shippedLevel(c.level);
    c.breakIt(json);
    const LevelParse parsed = parseLevel(json, levelFileName(c.level), c.level, palette);
    ASSERT_FALSE(parsed.value);
    EXPECT_LT(parsed.error.size(), 300u) << parsed.error.substr(0, 300);
    // The cut keeps 80 characters and puts the ellipsis inside the quotes. In UTF-8 that is 80 + 3
    // + 2 = 85 bytes, which leaves room for the file and field within the 300 allowed above.
    EXPECT_NE(parsed.error.find("\"" + std::string(80, 'q') + "\u2026\""), std::string::npos)
        << parsed.error;
    EXPECT_NE(parsed.error.find(c.mention), std::string::npos) << parsed.error;
  }
}

/// The game's assets copied to a temporary folder that SKYHAUL_ASSETS points at, for as long
/// as the object lives.
class AssetCopy {
 public:
  AssetCopy() {
    // Copied before the variable changes, so the source is the folder in force until now. Without
    // the recursive option the subfolders, such as the levels, would be left out.
    std::filesystem::copy(engine::assetDir(), folder_.path() + "/assets",
                          std::filesystem::copy_options::recursive);
    const char* old = std::getenv("SKYHAUL_ASSETS");
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv.
    if (old) saved_ = old;
    // Kept apart from the saved text, since a variable set to an empty string is not the same as
    // one that is not set.
    hadOld_ = old != nullptr;
    setenv("SKYHAUL_ASSETS", (folder_.path() + "/assets").c_str(), 1);
  }
  // The variable is restored before the members are destroyed, so it stops naming the folder
  // before the folder object goes. It belongs to the whole process, so overlapping copies must end
  // in reverse order.
  ~AssetCopy() {
    if (hadOld_)
      setenv("SKYHAUL_ASSETS", saved_.c_str(), 1);
    else
      unsetenv("SKYHAUL_ASSETS");
  }
  void write(const std::string& relative, const std::string& text) const {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. Truncating replaces the shipped content instead of writing over its beginning.
    std::ofstream(folder_.path() + "/assets/" + relative, std::ios::trunc) << text;
  }
  void remove(const std::string& relative) const {
    std::filesystem::remove(folder_.path() + "/assets/" + relative);
  }

 private:
  testing_support::TempFolder folder_;
  std::string saved_;
  bool hadOld_ = false;
};

class BrokenLevel : public GameplayTest {
 protected:
  /// Asks for `level` as the menu does and runs a few frames.
  void tryLevel(int level) {
    // Set before the scene is requested, as this is how the gameplay scene learns which level to
    // open.
    mainmenu::currentlevel = level;
    game->loadScene(scenes::kGameplay);
    frames(3);
  }
  size_t errorLines() const {
    size_t n = 0;
    for (const engine::LogLine& line : logs.lines()) n += line.kind == engine::LogKind::Error;
    return n;
  }
};

/// Level 3's file as text with a chain of `depth` objects, each the only child of the one
/// before, put first in its "objects". Built as text: the value itself would be as deep.
std::string levelWithChain(int depth) {
  std::string chain;
  for (int i = 1; i <= depth; ++i)
    chain += "{\"name\": \"Deep" + std::to_string(i) + "\", \"children\": [";
  // Strips the opening of the last children list, as the innermost object has none. Depth 2 gives
  // {"name": "Deep1", "children": [{"name": "Deep2"}]}. The depth must be at least 1, or the
  // subtraction would wrap around.
  chain.resize(chain.size() - std::string(", \"children\": [").size());
  chain += "}";
  for (int i = 1; i < depth; ++i) chain += "]}";
  std::string text = shippedLevel(3).dump();
  // dump() without an indent writes no spaces, so the key is matched without any. The comma added
  // after the chain relies on the list already holding an object.
  const std::string key = "\"objects\":[";
  text.insert(text.find(key) + key.size(), chain + ",");
  return text;
}

TEST(LevelFiles, DeepNestingIsOneErrorLineNamingTheDepth) {
  struct Case {
    int depth;
    std::string error;  // in the error line; empty: the level loads
  };
  const std::string file = levelFileName(3);
  // Each object adds two JSON levels, its own and its list, inside the two of the root: 65 objects
  // reach level 131. That is under the reader's 256, so the second case meets the level parser's
  // own limit of 64 instead.
  const Case cases[] = {
      {10000, file + ":1:"},  // far deeper than any reader recurses: refused before parsing
      {65, file + ": object \"Deep64\": field \"children\" nests objects deeper than 64 levels"},
      {64, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    AssetCopy assets;
    assets.write(file, levelWithChain(c.depth));
    const LevelParse parsed = loadLevelFile(3);
    if (c.error.empty()) {
      ASSERT_TRUE(parsed.value) << parsed.error;
      // The chain was inserted at the front of the list, so following first children from here
      // walks it; the count starts at 1 for Deep1 itself.
      const ObjectSpec* o = &parsed.value->objects.front();
      int depth = 1;
      for (; !o->children.empty(); ++depth) o = &o->children.front();
      EXPECT_EQ(depth, c.depth);
      continue;
    }
    ASSERT_FALSE(parsed.value);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error.substr(0, 300);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    if (c.depth > engine::kMaxJsonDepth) {
      EXPECT_NE(parsed.error.find("nested deeper than 256 levels"), std::string::npos)
          << parsed.error;
    }
  }
}

TEST_F(BrokenLevel, IsNotStartedAndTheMenuStillWorks) {
  struct Case {
    const char* what;
    std::function<void(const AssetCopy&)> breakIt;
    std::string mention;
  };
  const Case cases[] = {
      {"missing", [](const AssetCopy& a) { a.remove("levels/level_07.json"); }, "level_07.json"},
      {"not JSON",
       [](const AssetCopy& a) {
         a.write("levels/level_07.json", "{\"level\": 7, \"objects\": [}");
       },
       "level_07.json"},
      {"empty", [](const AssetCopy& a) { a.write("levels/level_07.json", ""); }, "level_07.json"},
      {"a list, not an object",
       [](const AssetCopy& a) { a.write("levels/level_07.json", "[1, 2]"); }, "level_07.json"},
      {"the palette broken",
       [](const AssetCopy& a) { a.write("levels/palette.json", "{\"road\": 5}"); }, "palette.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Announced before the load that logs it, and once per case, since the mention differs for the
    // palette.
    testing_support::expectErrorLine(c.mention);
    // Every case gets a new engine and fresh class values, so a menu left open by the case before
    // cannot make this one pass.
    game.reset();
    resetAll();
    freshEngine();
    scenes::registerGameScenes(*game);
    AssetCopy assets;
    c.breakIt(assets);
    // Counted after the setup, so the comparison below covers only what this load logs: exactly
    // one more line, neither silence nor a repeat.
    const size_t before = errorLines();
    tryLevel(7);
    EXPECT_EQ(errorLines(), before + 1);
    ASSERT_FALSE(logs.lines().empty());
    bool named = false;
    // Looks through all the lines rather than the last, as others may be logged after the error on
    // the way back to the menu.
    for (const engine::LogLine& line : logs.lines())
      named = named || (line.kind == engine::LogKind::Error &&
                        line.text.find(c.mention) != std::string::npos);
    EXPECT_TRUE(named) << "an error line names " << c.mention;
    EXPECT_EQ(game->activeScene(), scenes::kMenu);
    // No half-built level may remain: neither its controller nor a changed time scale, which would
    // carry over into the menu.
    EXPECT_EQ(GamePlay::instance.get(), nullptr);
    EXPECT_EQ(game->timeScale(), 1.0f);

    // The menu answers as always.
    seconds(1);
    click("play");
    seconds(2);
    EXPECT_TRUE(shown("TruckSelectionPanel"));
  }
}

TEST_F(BrokenLevel, OtherLevelsStillPlay) {
  AssetCopy assets;
  assets.write("levels/level_07.json", "not a level");
  testing_support::expectErrorLine("level_07.json:1:2: not valid JSON");
  tryLevel(7);
  EXPECT_EQ(game->activeScene(), scenes::kMenu);
  // Runs in the same engine with no reset in between, so it also shows that the refused level left
  // nothing that stops the next one.
  tryLevel(9);
  EXPECT_EQ(game->activeScene(), scenes::kGameplay);
  EXPECT_TRUE(GamePlay::instance);
  EXPECT_TRUE(shown("StartPanel"));
}

TEST(BrokenLevelExecutable, LevelOptionOnABrokenFileEndsInTheMenu) {
  // The game runs as a process of its own here and finds the broken folder through the environment
  // variable, so the copy must live until that process has ended.
  AssetCopy assets;
  assets.write("levels/level_05.json", "{\"level\": 5,");
  testing_support::TempFolder scripts;
  const std::string script = scripts.write(
      "s.txt", "wait 3\nexpect scene 1\nclick play\nwait 2\nexpect shown TruckSelectionPanel\n");
  testing_support::ProcessResult r =
      testing_support::runBinary({"--level", "5", "--script", script});
  // A broken level is not a failed run: the program must still exit with 0, and the file's name in
  // its output shows that the error was reported.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("level_05.json"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace gameplay_test
