/*
 * Turns the two JSON files into MenuSceneData and StoreLinks, with opposite attitudes to bad
 * input. For the scene data, one StrictFields reader is passed through the field readers, and a
 * failure it has recorded makes the whole parse fail. For the store links, the failure is logged
 * and taken out of the reader after each entry, so the other links survive. The load functions
 * fetch the asset and pass on its read error, and storeLinksOrNone() turns such an error into
 * empty links.
 */
#include "menu/menu_scene_data.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/data/json_fields.h"
#include "platform/data/strict_fields.h"
#include "platform/device/url.h"

namespace {

void readPrices(engine::StrictFields& r, std::vector<int>& out) {
  const engine::Json* prices = r.list(
      "TruckPrices", 0,
      "must be a list of " + std::to_string(MenuSceneData::kTruckCount) + " prices, one per truck");
  if (!prices) return;
  // The count must be exact: a fourth price is refused just like a missing one, because the
  // showroom looks prices up by truck index.
  if (prices->size() != MenuSceneData::kTruckCount) {
    r.fail("TruckPrices", "must be a list of " + std::to_string(MenuSceneData::kTruckCount) +
                              " prices, one per truck");
    return;
  }
  for (size_t k = 0; k < prices->size(); ++k) {
    int price = 0;
    // A refused price is not appended, which would shift the later ones; parseMenuSceneData()
    // returns no data once the reader has failed.
    if (r.integerOf((*prices)[k], "TruckPrices[" + std::to_string(k) + "]", price, 0,
                    std::numeric_limits<int>::max(), "must be a whole number of coins, 0 or more"))
      out.push_back(price);
  }
}

void readPictures(engine::StrictFields& r, std::vector<std::string>& out) {
  const std::string tooFew = "must list at least " + std::to_string(MenuSceneData::kLevelCount) +
                             " pictures, one per level";
  // Here the count is a minimum, so pictures beyond the fifteenth are accepted and read too.
  const engine::Json* pictures = r.list("LevelImages", MenuSceneData::kLevelCount, tooFew);
  if (!pictures) return;
  for (size_t k = 0; k < pictures->size(); ++k) {
    std::string picture;
    // An empty string is still text and passes textOf(), so it is refused separately.
    if (r.textOf((*pictures)[k], "LevelImages[" + std::to_string(k) + "]", picture,
                 "must be a picture name") &&
        picture.empty())
      r.fail("LevelImages[" + std::to_string(k) + "]", "must be a picture name");
    out.push_back(picture);
  }
}

/// "<file>: <field> <what>": this file's lines name a field without quotes.
std::string lineOf(const engine::StrictFields& r) {
  // Call this only after a failure has been recorded, since the result is dereferenced unchecked.
  // An empty field name drops out together with its space, as for a file that holds no object.
  const engine::FieldFailure& f = *r.failure();
  return r.file() + ": " + (f.field.empty() ? "" : f.field + " ") + f.what;
}

}  // namespace

MenuSceneDataParse parseMenuSceneData(const engine::Json& json, const std::string& file) {
  engine::StrictFields r(json, file);
  if (!json.is_object()) {
    r.fail("", "the file must hold an object");
    return MenuSceneDataParse::failure(lineOf(r));
  }
  MenuSceneData data;
  readPrices(r, data.truckPrices);
  readPictures(r, data.levelImages);
  r.name("ClickClip", data.clickClip, "must be the name of a sound");
  if (r.failed()) return MenuSceneDataParse::failure(lineOf(r));
  // A sound's length and a turning factor are tuning: a bad one takes its default.
  engine::JsonFields tuning(json, file);
  // The fields already hold their defaults from the struct.
  tuning.number("ClickSeconds", data.clickSeconds, 0.0f, MenuSceneData::kMaxClickSeconds);
  tuning.number("ShowroomRotationSpeed", data.showroomRotationSpeed, 0.0f,
                MenuSceneData::kMaxShowroomRotationSpeed);
  MenuSceneDataParse out;
  out.value = std::move(data);
  return out;
}

MenuSceneDataParse loadMenuSceneData() {
  engine::JsonLoad file = engine::loadAssetJson(kMenuSceneDataFile);
  if (!file.value) return MenuSceneDataParse::failureOf(file);
  return parseMenuSceneData(*file.value, engine::assetPath(kMenuSceneDataFile));
}

engine::Loaded<StoreLinks> parseStoreLinks(const engine::Json& json, const std::string& file) {
  engine::Loaded<StoreLinks> out;
  // The value exists from the start, so the result holds a StoreLinks even if every entry is
  // refused.
  StoreLinks& links = out.value.emplace();
  struct Entry {
    const char* name;
    std::string StoreLinks::*link;
  };
  static constexpr Entry kEntries[] = {{"RateUsLink", &StoreLinks::RateUsLink},
                                       {"MoreGamesLink", &StoreLinks::MoreGamesLink},
                                       {"PromoLink1", &StoreLinks::PromoLink1},
                                       {"PromoLink2", &StoreLinks::PromoLink2}};
  const char* kWhat = "must be a web (http, https) or store (market) link";
  // Each link is read on its own: a bad one is logged and forgotten before the next.
  engine::StrictFields r(json, file);
  for (const Entry& e : kEntries) {
    std::string link;
    if (const engine::Json* v = r.present(e.name)) {
      // The link is tested only once it has been read as text.
      if (r.textOf(*v, e.name, link, kWhat) && !engine::isOpenableURL(link)) r.fail(e.name, kWhat);
    } else {
      r.fail(e.name, "is missing");
    }
    if (r.failed()) {
      engine::log::warning(lineOf(r) + "; its button opens nothing");
      // Clears the reader for the next entry; otherwise failed() would stay true and every later
      // link would be dropped as well.
      r.takeFailure();
    } else {
      links.*e.link = std::move(link);
    }
  }
  return out;
}

engine::Loaded<StoreLinks> loadStoreLinks() {
  engine::JsonLoad file = engine::loadAssetJson(kStoreLinksFile);
  if (!file.value) return engine::Loaded<StoreLinks>::failureOf(file);
  return parseStoreLinks(*file.value, engine::assetPath(kStoreLinksFile));
}

StoreLinks storeLinksOrNone() {
  engine::Loaded<StoreLinks> links = loadStoreLinks();
  if (links) return std::move(*links.value);
  engine::log::warning(links.error + "; the store buttons open nothing");
  return {};
}
