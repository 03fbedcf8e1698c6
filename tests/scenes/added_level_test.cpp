// A level that is only a file and its carousel picture: level 16, a short delivery under
// tests/assets, added to a copy of the game's assets. The carousel offers it, the gameplay
// scene makes its slot, reads its rules from the file and plays it through to the rating
// question the file asks for.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bots/driving_bot.h"
#include "cameras/camera_main.h"
#include "flow/saved_progress.h"
#include "menu/level_carousel.h"
#include "scenes/level_file.h"
#include "tests/flow/gameplay_fixture.h"
#include "tests/support/asset_copy.h"

namespace gameplay_test {
namespace {

// Reads bytes unchanged, since the picture goes through here as well as the JSON. A missing file
// gives an empty string, not an error, and would surface later as a level that does not load.
std::string testAsset(const std::string& relative) {
  std::ifstream in(std::string(SKYHAUL_TEST_DIR) + "/assets/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AddedLevel : public GameplayTest {
 protected:
  // The copy already exists when this body runs, because members are built first. Both files are
  // therefore in place before a test counts levels or loads a scene.
  AddedLevel() {
    for (const char* file : {"levels/level_16.json", "pictures/level_16.png"})
      assets.write(file, testAsset(file));
  }
  testing_support::AssetCopy assets;
};

TEST_F(AddedLevel, TheNextFileIsTheNextLevel) {
  EXPECT_EQ(levelCount(), 16);
  LevelParse parsed = loadLevelFile(16);
  // Fatal because the rules are read through the value next; on failure the parser's message is
  // shown instead.
  ASSERT_TRUE(parsed.value) << parsed.error;
  const LevelRules& rules = parsed.value->rules;
  EXPECT_TRUE(rules.vehicle());
  EXPECT_EQ(rules.countdown, 95.0f);
  EXPECT_TRUE(rules.truckRig);
  EXPECT_TRUE(rules.rateUs);
  EXPECT_TRUE(rules.closingSequence);
}

TEST_F(AddedLevel, TheCarouselOffersItAndItsSelectButtonOpensIt) {
  game->loadScene(scenes::kMenu);
  frames(2);
  engine::Object& carouselObject = object("LevelCarousel");
  LevelCarousel& carousel = *carouselObject.get<LevelCarousel>();
  EXPECT_EQ(carousel.levelCount, 16);
  ASSERT_EQ(carousel.cellData.size(), 16u);
  // Cells count from 0 and levels from 1, so level 16 sits at index 15.
  EXPECT_EQ(carousel.cellData[15].Message, "16");
  EXPECT_EQ(carousel.LevelImages[15], "level_16") << "the picture named after the file";
  EXPECT_EQ(carousel.LevelImages[14], "level_15");
  // The carousel starts at index 0, and stepping back from there must wrap to 15, not stop or go
  // negative.
  carousel.HandlePrevButton();  // from the first cell round to the last
  frames(1);
  ASSERT_EQ(carousel.context->SelectedIndex(), 15);
  carousel.SaveLevel();
  seconds(3);
  ASSERT_TRUE(GamePlay::instance) << "the gameplay scene of level 16";
  EXPECT_EQ(mainmenu::currentlevel, 16);
  EXPECT_EQ(GamePlay::loadedLevel.number, 16);
  EXPECT_EQ(mainmenu::currenttimeoflevel, 95.0f);
}

TEST_F(AddedLevel, LoadsAndPlaysByItsOwnRules) {
  // Parsed a second time, apart from the scene's own loading, because the bot needs the file's
  // route.
  LevelParse file = loadLevelFile(16);
  ASSERT_TRUE(file.value) << file.error;
  // Saved before the level opens: the 40 coins are the base for the sum at the end, and scheme 2
  // differs from the default, so its arrival in controlindex can be seen.
  store.setInt(SavedProgress::kCoins, 40);
  store.setInt(SavedProgress::kTruckControl, 2);
  openLevel(16);
  GamePlay& g = level();
  EXPECT_EQ(g.LevelsLevel->childCount(), 16u);
  EXPECT_TRUE(g.LevelsLevel->child(15)->activeSelf());
  EXPECT_EQ(mainmenu::currenttimeoflevel, 95.0f) << "the file's countdown";
  const CameraMain& chase = *g.DrvCam->get<CameraMain>();
  // These opening camera values give way to 9, 4.5 and 1 during play, which is checked again after
  // the drive.
  EXPECT_EQ(chase.distance, 7.0f);
  EXPECT_EQ(chase.height, 3.5f);
  EXPECT_EQ(chase.heightOffset, 2.0f);
  EXPECT_TRUE(g.DrvCam->activeSelf());
  ASSERT_TRUE(g.DummyAeroplane) << "the truck rig";
  EXPECT_EQ(truck(), g.DummyAeroplane->child(0));
  EXPECT_FALSE(shown("ClosingSequence"));

  click("StartOK");
  frames(1);
  EXPECT_EQ(GamePlay::controlindex, 2) << "start of play applies the saved truck scheme";
  EXPECT_TRUE(shown("ClosingSequence")) << "the file asks for a closing sequence";

  // The loop below only advances frames, so the bot steers from within them. It is created after
  // StartOK, when play has begun.
  bots::DrivingBot bot(*game, file.value->route, {});
  auto done = [&] {
    return shown("LevelCompletePanel") || shown("RateusPanel") || shown("FailPannel");
  };
  // At 60 frames a second this allows 100 seconds, a little more than the 95 of the countdown.
  // Running out of time therefore ends in the fail panel, and a truck that is stuck cannot hang
  // the test.
  for (int f = 0; f < 100 * 60 && !done(); ++f) game->frame(1.0 / 60.0);
  ASSERT_FALSE(shown("FailPannel")) << "failed at waypoint " << bot.waypoint();
  ASSERT_TRUE(done()) << "stuck at waypoint " << bot.waypoint();
  EXPECT_GT(mainmenu::currenttimeoflevel, 0.0f) << "within the file's countdown";
  EXPECT_EQ(chase.distance, 9.0f) << "the values after loading";
  EXPECT_EQ(chase.height, 4.5f);
  EXPECT_EQ(chase.heightOffset, 1.0f);
  EXPECT_TRUE(shown("RateusPanel")) << "the file asks for a rating at completion";
  EXPECT_FALSE(shown("LevelCompletePanel"));
  EXPECT_TRUE(store.hasKey(SavedProgress::levelKey(16)));
  // One completion reward and one checkpoint reward on top of the 40: a reward paid twice would
  // break the sum.
  EXPECT_EQ(SavedProgress::coins(*game),
            40 + PlayerScript::kCompletionCoins + PlayerScript::kCheckpointCoins);
  // The rating question stands in front of the completion panel, which appears only once it has
  // been answered.
  click("NOButton");
  EXPECT_TRUE(shown("LevelCompletePanel"));
}

}  // namespace
}  // namespace gameplay_test
