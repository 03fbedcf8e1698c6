// The menu scene's data files and the check of the scene's required objects.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "menu/level_carousel.h"
#include "menu/main_menu.h"
#include "menu/menu_scene_data.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/asset_copy.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Json;

// Covers the reading of the menu's data and store links, and the scene built from them. The parse
// tests start from this complete set and spoil one field at a time, so a failure can be traced to
// that field. Faults in prices, pictures or the clip reject the whole file, while tuning numbers
// out of range and bad links are replaced and logged. The scene tests change the files through
// AssetCopy before loading the menu, because the data is read while the scene is built.
Json validData() {
  Json pictures = Json::array();
  for (int n = 1; n <= 15; ++n) pictures.push_back("level_" + std::to_string(n));
  return Json{{"TruckPrices", {0, 1500, 3500}},
              {"LevelImages", pictures},
              {"ClickClip", "click"},
              {"ClickSeconds", 0.2},
              {"ShowroomRotationSpeed", 1.0}};
}

TEST(MenuSceneDataTest, TheShippedFilesAreValid) {
  engine::LogCapture logs;
  MenuSceneDataParse data = loadMenuSceneData();
  ASSERT_TRUE(data.value) << data.error;
  EXPECT_EQ(data.value->truckPrices.size(), 3u);
  EXPECT_EQ(data.value->truckPrices[0], 0);
  EXPECT_GE(data.value->levelImages.size(), 15u);
  const engine::Loaded<StoreLinks> loaded = loadStoreLinks();
  ASSERT_TRUE(loaded) << loaded.error;
  const StoreLinks& links = *loaded.value;
  EXPECT_FALSE(links.RateUsLink.empty());
  EXPECT_FALSE(links.MoreGamesLink.empty());
  EXPECT_FALSE(links.PromoLink1.empty());
  EXPECT_FALSE(links.PromoLink2.empty());
  // A replaced tuning value or a rejected link would log a line, so an empty log shows that no
  // value was swapped for a default.
  EXPECT_EQ(logs.lines().size(), 0u);
}

TEST(MenuSceneDataTest, BrokenFieldsAreNamedWithTheFile) {
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* message;
  };
  // The cases sit right at the limits where they can: two prices instead of three, and erase(14)
  // removes the fifteenth picture so that 14 remain, one below the minimum.
  const Case cases[] = {
      {"no prices", [](Json& j) { j.erase("TruckPrices"); }, "TruckPrices is missing"},
      {"two prices",
       [](Json& j) {
         j["TruckPrices"] = {0, 10};
       },
       "TruckPrices must be a list of 3"},
      {"negative", [](Json& j) { j["TruckPrices"][2] = -5; },
       "TruckPrices[2] must be a whole number"},
      {"fraction", [](Json& j) { j["TruckPrices"][1] = 2.5; },
       "TruckPrices[1] must be a whole number"},
      {"14 pictures", [](Json& j) { j["LevelImages"].erase(14); },
       "LevelImages must list at least 15"},
      {"empty picture", [](Json& j) { j["LevelImages"][3] = ""; },
       "LevelImages[3] must be a picture name"},
      {"no clip", [](Json& j) { j.erase("ClickClip"); }, "ClickClip is missing"},
      {"not an object", [](Json& j) { j = Json::array(); }, "the file must hold an object"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the spoiled fields from adding up, which would let an
    // earlier fault hide the one under test.
    Json j = validData();
    c.spoil(j);
    MenuSceneDataParse parsed = parseMenuSceneData(j, "menu_scene.json");
    EXPECT_FALSE(parsed.value) << c.what;
    // rfind with position 0 matches only at the start, so the message has to begin with the file
    // name.
    EXPECT_EQ(parsed.error.rfind("menu_scene.json: ", 0), 0u) << c.what << ": " << parsed.error;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
  }
  // The control case: the untouched data parses, so the failures above come from the spoiled
  // fields alone.
  EXPECT_TRUE(parseMenuSceneData(validData(), "menu_scene.json").value);
}

TEST(MenuSceneDataTest, TuningOutOfRangeTakesItsDefaultWithAWarningNamingTheField) {
  struct Case {
    const char* field;
    Json value;
    const char* allowed;
  };
  // 1e308 once became an infinite float; 1e39 is a finite double beyond any float.
  const Case cases[] = {
      {"ClickSeconds", 1e308, "from 0 to 10"},
      {"ClickSeconds", 1e39, "from 0 to 10"},
      {"ClickSeconds", -0.5, "from 0 to 10"},
      {"ClickSeconds", "short", "from 0 to 10"},
      {"ShowroomRotationSpeed", 1e308, "from 0 to 100"},
      {"ShowroomRotationSpeed", -1, "from 0 to 100"},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the single line expected below belongs to this value only.
    engine::LogCapture logs;
    Json j = validData();
    j[c.field] = c.value;
    MenuSceneDataParse parsed = parseMenuSceneData(j, "menu_scene.json");
    ASSERT_TRUE(parsed.value) << c.field << " " << c.value << ": " << parsed.error;
    // The expected defaults are taken from the struct itself, so the test still holds when a
    // default is changed.
    const MenuSceneData defaults;
    // Only the bad field falls back. With ClickSeconds at -0.5, clickSeconds takes its default
    // while the rotation speed keeps the 1.0 from validData; with a bad rotation speed,
    // clickSeconds stays 0.2.
    EXPECT_EQ(parsed.value->clickSeconds,
              std::string(c.field) == "ClickSeconds" ? defaults.clickSeconds : 0.2f);
    EXPECT_EQ(parsed.value->showroomRotationSpeed, std::string(c.field) == "ShowroomRotationSpeed"
                                                       ? defaults.showroomRotationSpeed
                                                       : 1.0f);
    // This has to be an ASSERT, because front() below needs at least one line.
    ASSERT_EQ(logs.lines().size(), 1u) << c.field << " " << c.value;
    const std::string& line = logs.lines().front().text;
    EXPECT_EQ(line.rfind(std::string("menu_scene.json: field \"") + c.field +
                             "\" must be a number " + c.allowed,
                         0),
              0u)
        << line;
    EXPECT_NE(line.find("its default"), std::string::npos) << line;
  }
}

TEST(MenuSceneDataTest, BadStoreLinksAreLeftEmptyWithAWarning) {
  engine::LogCapture logs;
  engine::log::setEcho(false);
  // One link is acceptable and three fail in different ways: a scheme that is not accepted, a web
  // address with other text after it, and a number in place of a string.
  Json j{{"RateUsLink", "market://details?id=a.b"},
         {"MoreGamesLink", "javascript:alert(1)"},
         {"PromoLink1", "https://example.org/x; rm -rf /"},
         {"PromoLink2", 7}};
  const engine::Loaded<StoreLinks> parsed = parseStoreLinks(j, "store_links.json");
  // Switched back before the ASSERT, whose early return would otherwise skip it and leave the echo
  // off for later tests.
  engine::log::setEcho(true);
  ASSERT_TRUE(parsed) << "bad links are left empty; the file is still read";
  const StoreLinks& links = *parsed.value;
  EXPECT_EQ(links.RateUsLink, "market://details?id=a.b");
  EXPECT_EQ(links.MoreGamesLink, "");
  EXPECT_EQ(links.PromoLink1, "");
  EXPECT_EQ(links.PromoLink2, "");
  EXPECT_TRUE(logs.contains("store_links.json: MoreGamesLink must be a web"));
  EXPECT_TRUE(logs.contains("store_links.json: PromoLink1 must be a web"));
  EXPECT_TRUE(logs.contains("store_links.json: PromoLink2 must be a web"));
}

TEST(MenuSceneDataTest, StoreLinksThatAreNoObjectAreEachMissingAndAFileThatCannotBeReadFails) {
  engine::LogCapture logs;
  engine::log::setEcho(false);
  // All three texts are valid JSON, but none is an object, so every link counts as missing while
  // the parse itself succeeds.
  for (const char* text : {"[1, 2]", "\"https://example.org\"", "null"}) {
    // The comparison below is with the complete log, so lines from the previous text have to go
    // first.
    logs.clear();
    const engine::Loaded<StoreLinks> parsed = parseStoreLinks(Json::parse(text), "links.json");
    ASSERT_TRUE(parsed) << text;
    EXPECT_TRUE(parsed.value->RateUsLink.empty() && parsed.value->MoreGamesLink.empty() &&
                parsed.value->PromoLink1.empty() && parsed.value->PromoLink2.empty())
        << text;
    // Comparing the whole list also fixes the order of the four lines and rules out any extra one.
    EXPECT_EQ(logs.texts(), (std::vector<std::string>{
                                "links.json: RateUsLink is missing; its button opens nothing",
                                "links.json: MoreGamesLink is missing; its button opens nothing",
                                "links.json: PromoLink1 is missing; its button opens nothing",
                                "links.json: PromoLink2 is missing; its button opens nothing"}))
        << text;
  }
  engine::log::setEcho(true);

  testing_support::AssetCopy assets;
  std::filesystem::remove(engine::assetPath(kStoreLinksFile));
  logs.clear();
  const engine::Loaded<StoreLinks> missing = loadStoreLinks();
  EXPECT_FALSE(missing);
  // The kind of problem is reported apart from the message, so a caller can tell an absent file
  // from a faulty one without reading the text.
  EXPECT_EQ(missing.fileProblem, engine::FileProblem::Missing);
  EXPECT_NE(missing.error.find("store_links.json: cannot be read"), std::string::npos)
      << missing.error;
  EXPECT_TRUE(logs.lines().empty()) << "the caller logs the failure";
}

TEST(MenuSceneDataTest, ControllersNameEveryMissingReference) {
  engine::Engine game;
  // The controllers are added to a bare engine and no frame is run, so nothing has filled in their
  // references and missingFields has to work before they start.
  auto& menu = game.createObject("MainMenu").add<mainmenu>();
  auto& carousel = game.createObject("LevelCarousel").add<LevelCarousel>();
  const std::vector<std::string> menuMissing = menu.missingFields();
  // A selection rather than the full list, so a newly required field does not break the test.
  // Entries are compared whole, including the explanation in brackets after TruckPrices.
  for (const char* field :
       {"mainPanel", "TruckSelectionPanel", "BuyButton", "playButtonTruck", "ScoreText",
        "Buttonaudiclip", "TruckPrices (a price for each truck)", "planeTiltbtn"})
    EXPECT_NE(std::find(menuMissing.begin(), menuMissing.end(), field), menuMissing.end()) << field;
  const std::vector<std::string> carouselMissing = carousel.missingFields();
  for (const char* field : {"scrollView", "Selectbutton", "LockIcon", "loading"})
    EXPECT_NE(std::find(carouselMissing.begin(), carouselMissing.end(), field),
              carouselMissing.end())
        << field;
}

using MenuSceneBuildTest = menu_test::MenuSceneTest;

TEST_F(MenuSceneBuildTest, TheBuiltSceneHasEveryRequiredObject) {
  openMenu();
  EXPECT_TRUE(menu().missingFields().empty());
  EXPECT_TRUE(carousel().missingFields().empty());
  // An element that could not be built might only leave a log line, so the error count is checked
  // besides the two lists.
  EXPECT_EQ(logs.errors(), 0u);
}

using testing_support::AssetCopy;

TEST_F(MenuSceneBuildTest, ABrokenDataFileStopsTheBuildWithItsName) {
  testing_support::expectErrorLine(
      "menu_scene.json: TruckPrices must be a list of 3 prices, one per truck");
  AssetCopy assets;
  assets.write("menu/menu_scene.json", R"({"TruckPrices": [0, 100]})");
  // Loaded by hand because openMenu calls failNotStarted when there is no menu instance, and that
  // is the very result expected here.
  game->loadScene(scenes::kMenu);
  frames(1);
  EXPECT_TRUE(logs.contains("Building scene 1 failed"));
  EXPECT_TRUE(logs.contains("menu_scene.json: TruckPrices must be a list of 3"));
  // The build stops before a menu controller exists; no half-built menu is left registered.
  EXPECT_EQ(mainmenu::instance.get(), nullptr);
}

TEST_F(MenuSceneBuildTest, MissingStoreLinksLeaveTheButtonsWorkingWithoutALink) {
  AssetCopy assets;
  // The file has to be gone before openMenu, since the links are read during the build. Unlike
  // broken scene data, this does not stop the menu.
  std::filesystem::remove(engine::assetPath(kStoreLinksFile));
  openMenu();
  EXPECT_TRUE(logs.contains("store_links.json: cannot be read"));
  // The press still reaches its handler, which logs it, then finds the link empty and opens
  // nothing.
  click("rateUs");
  EXPECT_TRUE(logs.contains("RateButton Pressed"));
  EXPECT_TRUE(logs.contains("the store link RateUsLink is not set"));
  EXPECT_FALSE(logs.contains("Opening link"));
}

TEST_F(MenuSceneBuildTest, TheAdvertTestPanelIsAddedOnlyWhenTheSettingsAskForIt) {
  // The default is checked with the shipped settings first, so the copy with the changed file is
  // made only afterwards.
  openMenu();
  EXPECT_TRUE(engine::script::objectsNamed(*game, "AdTestPanel").empty()) << "off by default";
  AssetCopy assets;
  engine::JsonLoad settings = engine::loadAssetJson("settings/ads.json");
  ASSERT_TRUE(settings.value) << settings.error;
  (*settings.value)["testPanel"] = true;
  // The shipped settings are written back with a single value changed, so the panel's appearance
  // can be put down to testPanel alone.
  assets.write("settings/ads.json", settings.value->dump());
  // The changed setting takes effect when the scene is built again. Exactly one panel is expected,
  // so a second one would fail as well.
  game->loadScene(scenes::kMenu);
  frames(1);
  EXPECT_EQ(engine::script::objectsNamed(*game, "AdTestPanel").size(), 1u);
}

}  // namespace
