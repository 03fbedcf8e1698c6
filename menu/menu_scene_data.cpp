#include "menu/menu_scene_data.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/data/json_fields.h"
#include "platform/device/url.h"

namespace {

struct Failure {
  std::string text;
};

const engine::Json& field(const engine::Json& json, const char* name) {
  const auto it = json.find(name);
  if (it == json.end()) throw Failure{std::string(name) + " is missing"};
  return *it;
}

std::vector<int> readPrices(const engine::Json& json) {
  const engine::Json& prices = field(json, "TruckPrices");
  if (!prices.is_array() || prices.size() != MenuSceneData::kTruckCount)
    throw Failure{"TruckPrices must be a list of " + std::to_string(MenuSceneData::kTruckCount) +
                  " prices, one per truck"};
  std::vector<int> out;
  for (size_t k = 0; k < prices.size(); ++k) {
    const engine::Json& p = prices[k];
    if (!p.is_number_integer() || p.get<long long>() < 0 ||
        p.get<long long>() > std::numeric_limits<int>::max())
      throw Failure{"TruckPrices[" + std::to_string(k) +
                    "] must be a whole number of coins, 0 or more"};
    out.push_back(p.get<int>());
  }
  return out;
}

std::vector<std::string> readPictures(const engine::Json& json) {
  const engine::Json& pictures = field(json, "LevelImages");
  if (!pictures.is_array() || pictures.size() < MenuSceneData::kLevelCount)
    throw Failure{"LevelImages must list at least " + std::to_string(MenuSceneData::kLevelCount) +
                  " pictures, one per level"};
  std::vector<std::string> out;
  for (size_t k = 0; k < pictures.size(); ++k) {
    const engine::Json& p = pictures[k];
    if (!p.is_string() || p.get<std::string>().empty())
      throw Failure{"LevelImages[" + std::to_string(k) + "] must be a picture name"};
    out.push_back(p.get<std::string>());
  }
  return out;
}

}  // namespace

MenuSceneDataParse parseMenuSceneData(const engine::Json& json, const std::string& file) {
  MenuSceneDataParse out;
  try {
    if (!json.is_object()) throw Failure{"the file must hold an object"};
    MenuSceneData data;
    data.truckPrices = readPrices(json);
    data.levelImages = readPictures(json);
    const engine::Json& clip = field(json, "ClickClip");
    if (!clip.is_string() || clip.get<std::string>().empty())
      throw Failure{"ClickClip must be the name of a sound"};
    data.clickClip = clip.get<std::string>();
    // A sound's length and a turning factor are tuning: a bad one takes its default.
    engine::JsonFields tuning(json, file);
    tuning.number("ClickSeconds", data.clickSeconds, 0.0f, MenuSceneData::kMaxClickSeconds);
    tuning.number("ShowroomRotationSpeed", data.showroomRotationSpeed, 0.0f,
                  MenuSceneData::kMaxShowroomRotationSpeed);
    out.value = std::move(data);
  } catch (const Failure& f) {
    out.error = file + ": " + f.text;
  }
  return out;
}

MenuSceneDataParse loadMenuSceneData() {
  engine::JsonLoad file = engine::loadAssetJson(kMenuSceneDataFile);
  if (!file.value) return {std::nullopt, file.error};
  return parseMenuSceneData(*file.value, engine::assetPath(kMenuSceneDataFile));
}

StoreLinks parseStoreLinks(const engine::Json& json, const std::string& file) {
  StoreLinks links;
  struct Entry {
    const char* name;
    std::string StoreLinks::*link;
  };
  static constexpr Entry kEntries[] = {{"RateUsLink", &StoreLinks::RateUsLink},
                                       {"MoreGamesLink", &StoreLinks::MoreGamesLink},
                                       {"PromoLink1", &StoreLinks::PromoLink1},
                                       {"PromoLink2", &StoreLinks::PromoLink2}};
  for (const Entry& e : kEntries) {
    const auto it = json.is_object() ? json.find(e.name) : json.end();
    if (it == json.end()) {
      engine::log::warning(file + ": " + e.name + " is missing; its button opens nothing");
    } else if (!it->is_string() || !engine::isOpenableURL(it->get<std::string>())) {
      engine::log::warning(
          file + ": " + e.name +
          " must be a web (http, https) or store (market) link; its button opens nothing");
    } else {
      links.*e.link = it->get<std::string>();
    }
  }
  return links;
}

StoreLinks loadStoreLinks() {
  engine::JsonLoad file = engine::loadAssetJson(kStoreLinksFile);
  if (!file.value) {
    engine::log::warning(file.error + "; the store buttons open nothing");
    return {};
  }
  return parseStoreLinks(*file.value, engine::assetPath(kStoreLinksFile));
}
