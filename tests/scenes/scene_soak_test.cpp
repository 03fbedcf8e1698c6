// A shorter soak than the benchmark's: the real scenes changed many times in one engine
// (boot, menu, a level, menu, … through every level twice). Each return to a scene, or to a
// level, finds the same number of objects as its first visit (nothing piles up across
// changes), no component fails, and the sanitizer build checks that nothing leaks.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "flow/game_play.h"
#include "flow/player_script.h"
#include "menu/main_menu.h"
#include "platform/ads/simulated_ad_sdks.h"
#include "platform/input/input_service.h"
#include "scenes/game_scenes.h"
#include "tests/support/engine_fixture.h"

namespace {

class SceneSoak : public testing_support::EngineTest {
 protected:
  ~SceneSoak() override {
    mainmenu::resetClassValues();
    GamePlay::resetClassValues();
    PlayerScript::resetClassValues();
  }
};

TEST_F(SceneSoak, RepeatedSceneChangesLeaveNothingBehind) {
  constexpr int kLevels = 15;
  constexpr int kRounds = 2;  // every level visited twice
  constexpr int kFrames = 30;
  constexpr std::array<int, 4> kCycle = {scenes::kBoot, scenes::kMenu, scenes::kGameplay,
                                         scenes::kMenu};
  scenes::registerGameScenes(*game);
  game->use<engine::InputService>();
  engine::SimulatedAdSdks ads(*game, engine::SimulatedAdsConfig{});
  std::map<std::pair<int, int>, size_t> firstVisit;  // objects by scene and level
  int level = 0;
  for (int change = 0; change < kLevels * kRounds * static_cast<int>(kCycle.size()); ++change) {
    const int scene = kCycle[static_cast<size_t>(change) % kCycle.size()];
    const int key = scene == scenes::kGameplay ? level % kLevels + 1 : 0;
    if (scene == scenes::kGameplay) {
      mainmenu::currentlevel = key;
      ++level;
    }
    game->loadScene(scene);
    frames(kFrames);
    ASSERT_EQ(game->activeScene(), scene) << "change " << change << ", level " << key;
    const auto [it, first] = firstVisit.emplace(std::pair{scene, key}, game->objectCount());
    if (!first) {
      EXPECT_EQ(game->objectCount(), it->second)
          << "scene " << scene << ", level " << key << ", change " << change;
    }
  }
  EXPECT_EQ(logs.errors(), 0u) << ::testing::PrintToString(logs.texts());
  EXPECT_EQ(firstVisit.size(), 2u + kLevels) << "boot, menu and every level visited";
}

}  // namespace
