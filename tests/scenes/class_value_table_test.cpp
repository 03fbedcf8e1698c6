// The class-wide hand-over values the game lists for scripts: every one, under its class's
// name, read as it stands now.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_play.h"
#include "flow/player_script.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/script/class_values.h"
#include "scenes/game_scenes.h"

namespace {

using engine::script::ClassValue;
using engine::script::ClassValues;

// The values are static members that outlive any one engine, so they are reset both before and
// after each test. Without the second reset, a level of 7 set here would still be there for the
// next test in the same process.
class ClassValueTable : public ::testing::Test {
 protected:
  ClassValueTable() {
    scenes::resetClassValues();
    scenes::registerGameScenes(game);
  }
  ~ClassValueTable() override { scenes::resetClassValues(); }
  engine::Engine game;
};

TEST_F(ClassValueTable, ListsEveryHandOverValue) {
  // The comparison includes order: names are sorted by character code, capitals before small
  // letters, so PlayerScript comes before mainmenu. A newly listed value has to be inserted at its
  // sorted place.
  const std::vector<std::string> expected = {
      "GamePlay.Planethrottle",      "GamePlay.airtime",
      "GamePlay.controlaero",        "GamePlay.controlindex",
      "GamePlay.timebool",           "PlayerScript.gfail",
      "mainmenu.IsControl",          "mainmenu.Truckcontrolindex",
      "mainmenu.currentTruck",       "mainmenu.currentlevel",
      "mainmenu.currenttimeoflevel", "mainmenu.levleselect",
      "mainmenu.planecontrolindex"};
  EXPECT_EQ(game.use<ClassValues>().names(), expected);
}

TEST_F(ClassValueTable, ReadsTheValuesAsTheyAreNow) {
  // These are set after the constructor registered the table, so a copy taken at registration
  // would give the old values and fail the reads below.
  mainmenu::currentlevel = 7;
  mainmenu::currenttimeoflevel = 95.5f;
  mainmenu::levleselect = true;
  GamePlay::controlindex = 2;
  PlayerScript::gfail = true;
  const ClassValues& values = game.use<ClassValues>();
  EXPECT_EQ(values.read("mainmenu.currentlevel"), ClassValue{7});
  EXPECT_EQ(values.read("mainmenu.currenttimeoflevel"), ClassValue{95.5f});
  EXPECT_EQ(values.read("mainmenu.levleselect"), ClassValue{true});
  EXPECT_EQ(values.read("GamePlay.controlindex"), ClassValue{2});
  EXPECT_EQ(values.read("PlayerScript.gfail"), ClassValue{true});
}

}  // namespace
