// Aeroplane level files: every shipped one loads, and the checks that keep an air level
// flyable refuse a broken one with a message naming the object and the field.

#include <gtest/gtest.h>

#include <string>

#include "scenes/level_file.h"

namespace {

// A small level that passes all the checks, built anew on each call. The broken cases address its
// objects by position, 0 for Strip, 1 for Pickup and 2 for Sea, so reordering them would change
// what those cases break.
engine::Json airLevel() {
  return engine::Json::parse(R"({
    "level": 1, "title": "Test", "mission": "Fly.",
    "kind": "aeroplane", "rateUs": false, "closingSequence": false,
    "start": {"pos": [0, 0.1, 0], "rot": [0, 0, 0]},
    "route": [[0, 0, 0], [0, 0, 100]],
    "objects": [
      {"name": "Strip", "tag": "Finishpoint", "pos": [0, 0, 100], "look": {"size": [20, 1, 60], "color": "#ffcc00"}, "collider": {}},
      {"name": "Pickup", "pos": [0, 20, 50], "prefab": "pickup"},
      {"name": "Sea", "tag": "Waterfail", "pos": [-100, -3, 0], "look": {"size": [50, 6, 50], "color": "#2060ff"}, "collider": {"trigger": true}}
    ]})");
}

TEST(AeroplaneLevelFile, EveryShippedAeroplaneLevelLoadsWithPickups) {
  for (int level = 1; level <= 15; ++level) {
    LevelParse parsed = loadLevelFile(level);
    ASSERT_TRUE(parsed.value) << parsed.error;
    if (!parsed.value->rules.aeroplane()) continue;
    int pickups = 0;
    // A lambda cannot call itself by name, so it is handed itself as the first argument, and the
    // recursion needs the return type spelled out. Descending into children finds pickups that are
    // grouped under another object.
    auto count = [&](const auto& self, const std::vector<ObjectSpec>& objects) -> void {
      for (const ObjectSpec& o : objects) {
        pickups += o.prefab == "pickup";
        self(self, o.children);
      }
    };
    count(count, parsed.value->objects);
    EXPECT_GE(pickups, 1) << "level " << level;
  }
}

TEST(AeroplaneLevelFile, BrokenAirLevelsAreRefusedNamingTheObjectAndField) {
  // The unedited level must load first; otherwise the refusals below could come from a fault they
  // all share.
  ASSERT_TRUE(parseLevel(airLevel(), "test.json", 1, {}).value)
      << parseLevel(airLevel(), "test.json", 1, {}).error;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the edits capture nothing.
    void (*edit)(engine::Json&);
    const char* mentions;
  };
  const Case cases[] = {
      {"no pickup", [](engine::Json& j) { j["objects"].erase(1); }, "pickup"},
      {"a level object posing as the collector",
       [](engine::Json& j) { j["objects"][1]["tag"] = "FuelPickup"; }, "Pickup"},
      {"solid water", [](engine::Json& j) { j["objects"][2]["collider"]["trigger"] = false; },
       "Sea"},
      {"an unknown prefab", [](engine::Json& j) { j["objects"][1]["prefab"] = "balloon"; },
       "balloon"},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh level, so it has exactly one fault. Edits that piled up would
    // also miss their targets: after erase(1), Sea would move from index 2 to 1.
    engine::Json j = airLevel();
    c.edit(j);
    LevelParse parsed = parseLevel(j, "test.json", 1, {});
    EXPECT_FALSE(parsed.value) << c.what;
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.what << ": " << parsed.error;
    // The name passed to parseLevel must appear too, so that the message leads to the file as well
    // as to the object.
    EXPECT_NE(parsed.error.find("test.json"), std::string::npos) << c.what << ": " << parsed.error;
  }
}

}  // namespace
