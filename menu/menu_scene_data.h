#pragma once
// The menu scene's data: truck prices, level pictures, the click sound, the showroom
// camera's turning and the store links. Read from the asset folder when the scene is built:
//   menu/menu_scene.json        required; a broken file stops the scene build with a message
//                               naming the file, the field and what is wrong, except for
//                               the click's length and the showroom's turning, which take
//                               their defaults when missing, and with a warning naming the
//                               file and the field when out of range;
//   settings/store_links.json   optional; a missing file or a bad link leaves that link
//                               empty, with a warning line.

#include <optional>
#include <string>
#include <vector>

#include "platform/data/json_file.h"
#include "platform/data/loaded.h"

struct MenuSceneData {
  static constexpr int kTruckCount = 3;
  static constexpr int kLevelCount = 15;

  std::vector<int> truckPrices;          // coins by showroom index; truck 0's is normally 0
  std::vector<std::string> levelImages;  // picture of level n at position n-1
  static constexpr float kMaxClickSeconds = 10.0f;
  static constexpr float kMaxShowroomRotationSpeed = 100.0f;

  std::string clickClip;               // name of the click sound
  float clickSeconds = 0.15f;          // its length, 0 to kMaxClickSeconds
  float showroomRotationSpeed = 0.0f;  // the orbit camera's automatic turning factor,
                                       // 0 to kMaxShowroomRotationSpeed
};

struct StoreLinks {
  std::string RateUsLink;
  std::string MoreGamesLink;
  std::string PromoLink1;
  std::string PromoLink2;
};

/// The data, or "<file>: <field> <what is wrong>".
using MenuSceneDataParse = engine::Loaded<MenuSceneData>;

inline constexpr const char* kMenuSceneDataFile = "menu/menu_scene.json";
inline constexpr const char* kStoreLinksFile = "settings/store_links.json";

/// Checks and reads the menu scene data from `json`; `file` names it in errors.
MenuSceneDataParse parseMenuSceneData(const engine::Json& json, const std::string& file);
/// Reads the required data file from the asset folder.
MenuSceneDataParse loadMenuSceneData();

/// Reads the store links from `json`: each link must be a web or store link; a missing or
/// bad one is left empty with a warning naming `file` and the field. Never fails: whatever
/// `json` holds, the links it has are read.
engine::Loaded<StoreLinks> parseStoreLinks(const engine::Json& json, const std::string& file);
/// Reads the optional links file from the asset folder; fails when it cannot be read.
engine::Loaded<StoreLinks> loadStoreLinks();
/// The file's links, or none after a warning saying why the file gave none.
StoreLinks storeLinksOrNone();
